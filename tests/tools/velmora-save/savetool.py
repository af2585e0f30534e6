"""Shared helpers: run the save tool, and an independent implementation of the save format
(Python's hashlib for the key, the openssl command for AES-128-CBC)."""
import hashlib
import os
import subprocess

PASS_CODE = "test-only passcode"
SAMPLE = ('{"migrations":[{"Id":1}],"users":[{"Id":1,"TutorialStatus":9999,"SelectedCharacterVariantId":2,'
          '"UnitCompleted":false,"CheckedLatestReleaseNote":"1.1 新しい曲"}],"characters":[{"Id":1,'
          '"MstCharacterId":1,"Exp":12}],"characterVariants":[{"Id":1,"MstCharacterId":1,'
          '"MstCharacterVariantId":1},{"Id":2,"MstCharacterId":1,"MstCharacterVariantId":2}],'
          '"musicStages":[{"Id":1,"MstMusicStageId":1}],"musicStageVariants":[{"Id":1,"MstMusicStageId":1,'
          '"MstMusicStageVariantId":1,"BestRank":4,"BestScore":812345,"MaxCombo":402,'
          '"FullComboAchieved":true,"AllFantasticAchieved":false}]}')


def run(tool, *args, stdin="", pass_code=PASS_CODE, timeout=60):
    env = dict(os.environ)
    env.pop("VELMORA_SAVE_PASSCODE", None)
    if pass_code is not None:
        env["VELMORA_SAVE_PASSCODE"] = pass_code
    return subprocess.run([tool, *args], input=stdin.encode(), capture_output=True, env=env, timeout=timeout)


def key_for(pass_code, salt):
    return hashlib.pbkdf2_hmac("sha1", pass_code.encode(), salt, 1000, 16)


def openssl_decrypt(data, pass_code=PASS_CODE):
    salt, iv, ciphertext = data[:16], data[16:32], data[32:]
    result = subprocess.run(["openssl", "enc", "-d", "-aes-128-cbc", "-K", key_for(pass_code, salt).hex(),
                             "-iv", iv.hex()], input=ciphertext, capture_output=True, check=True)
    return result.stdout


def openssl_encrypt(plaintext, pass_code=PASS_CODE):
    salt, iv = os.urandom(16), os.urandom(16)
    result = subprocess.run(["openssl", "enc", "-aes-128-cbc", "-K", key_for(pass_code, salt).hex(),
                             "-iv", iv.hex()], input=plaintext, capture_output=True, check=True)
    return salt + iv + result.stdout
