#!/usr/bin/env python3
"""Writes the stage background templates of resources/Play/Stage: the common layers with their
"appear" animations, and the background each music stage's picture goes into, whose state
machine follows the combo (a pulse at each milestone) and whose fever parts swap its look."""
import json, os
R = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'resources', 'Play', 'Stage')

def curve(*keys):
    return {"keys": [list(k) for k in keys]}

def grad(*stops):
    return [{"time": t, "color": c} for t, c in stops]

def sprite(picture, size, color="#ffffff", order=0, pivot=None):
    s = {"type": "Sprite3D", "size": list(size), "color": color, "layer": 1, "sortingOrder": order}
    if picture:
        s["picture"] = picture
    if pivot:
        s["pivot"] = list(pivot)
    return s

def motes(name, c1, c2, rate, speed, seed, order, playing=True):
    return {"name": name, "transform": {"position": [0, -6.5, -2]}, "components": [{
        "type": "ParticleEmitter", "picture": "Play/Stage/Mote", "layer": 1, "playOnAwake": playing, "looping": True,
        "duration": 4, "rateOverTime": rate, "lifetime": [4, 7], "startSpeed": list(speed), "startSize": [0.08, 0.26],
        "startColor": c1, "startColor2": c2, "direction": [0, 1, 0], "spread": 28, "gravity": [0, 0, 0],
        "sortingOrder": order, "seed": seed, "maxParticles": int(rate * 7) + 8,
        "sizeOverLife": curve((0, 0.3), (0.2, 1), (1, 0.6)),
        "colorOverLife": grad((0, "#ffffff00"), (0.2, "#ffffffc0"), (0.8, "#ffffff80"), (1, "#ffffff00"))}]}

def ring_burst(name, x, colour, seed):
    return {"name": name, "transform": {"position": [x, 1.0, -3]}, "components": [{
        "type": "ParticleEmitter", "picture": "Play/Effects/Ring", "layer": 1, "playOnAwake": False, "looping": False,
        "duration": 0.1, "rateOverTime": 0, "lifetime": [0.9, 0.9], "startSpeed": [0, 0], "startSize": [3.2, 3.2],
        "startColor": colour, "startColor2": colour, "spread": 0, "sortingOrder": 6, "seed": seed, "maxParticles": 6,
        "sizeOverLife": curve((0, 0.2), (1, 2.2)),
        "colorOverLife": grad((0, "#ffffffff"), (1, "#ffffff00"))}]}

def sparkle_burst(name, x, c1, c2, seed):
    return {"name": name, "transform": {"position": [x, 1.0, -3]}, "components": [{
        "type": "ParticleEmitter", "picture": "Play/Effects/Star", "layer": 1, "playOnAwake": False, "looping": False,
        "duration": 0.1, "rateOverTime": 0, "lifetime": [0.7, 1.3], "startSpeed": [1.5, 4], "startSize": [0.2, 0.5],
        "startColor": c1, "startColor2": c2, "spread": 180, "gravity": [0, -1.5, 0], "sortingOrder": 7, "seed": seed,
        "maxParticles": 60, "sizeOverLife": curve((0, 1), (1, 0.2)),
        "colorOverLife": grad((0, "#ffffffff"), (0.7, "#ffffffb0"), (1, "#ffffff00"))}]}

# The look rises at each milestone of the combo and falls back on a break.
MILESTONES = [50, 100, 150, 200, 300, 400, 500, 600, 700, 800, 900, 1000]

def level_clip(level, length=2.4):
    glow = [1.0, 1.12, 1.22, 1.32][level]
    beams = 0 if level == 0 else 1
    breathe = curve((0, glow), (length / 2, glow * 1.05), (length, glow))
    return {"length": length, "loop": True, "curves": [
        {"path": "HorizonGlow", "property": "scale.x", "curve": breathe},
        {"path": "HorizonGlow", "property": "scale.y", "curve": breathe},
        {"path": "Beams", "property": "scale.x", "curve": curve((0, beams))},
        {"path": "Beams/High", "property": "scale.x", "curve": curve((0, 1 if level >= 2 else 0))},
        {"path": "Beams", "property": "scale.y", "curve": curve((0, 0.9 + 0.1 * level), (length / 2, 0.95 + 0.1 * level), (length, 0.9 + 0.1 * level))},
    ]}

def pulse_clip(level):
    glow = [1.0, 1.12, 1.22, 1.32][level]
    pop = curve((0, glow), (0.12, glow * 1.5), (0.6, glow))
    return {"length": 0.6, "curves": [
        {"path": "HorizonGlow", "property": "scale.x", "curve": pop},
        {"path": "HorizonGlow", "property": "scale.y", "curve": pop},
        {"path": "Beams", "property": "scale.x", "curve": curve((0, 0.2), (0.2, 1))},
        {"path": "Beams/High", "property": "scale.x", "curve": curve((0, 1 if level >= 2 else 0))},
        {"path": "Beams", "property": "scale.y", "curve": curve((0, 0.6), (0.2, 1.0 + 0.1 * level), (0.6, 0.9 + 0.1 * level))},
    ], "events": [{"time": 0, "name": "Milestone"}]}

clips = {"Level0": level_clip(0)}
states = [{"name": "Calm", "clip": "Level0", "loop": True}]
transitions = []
previous = "Calm"
for i, m in enumerate(MILESTONES):
    level = min(i + 1, 3)
    clips.setdefault(f"Level{level}", level_clip(level))
    clips.setdefault(f"Pulse{level}", pulse_clip(level))
    states.append({"name": f"Reach{m}", "clip": f"Pulse{level}"})
    states.append({"name": f"Hold{m}", "clip": f"Level{level}", "loop": True})
    transitions.append({"from": previous, "to": f"Reach{m}",
                        "conditions": [{"parameter": "Combo", "mode": "greater", "value": m - 1}]})
    transitions.append({"from": f"Reach{m}", "to": f"Hold{m}", "exitTime": 1})
    previous = f"Hold{m}"
combo_machine = {"parameters": [{"name": "Combo", "type": "int", "default": 0}], "clips": clips,
                 "layers": [{"name": "Base", "default": "Calm", "states": states, "transitions": transitions,
                             "anyState": [{"to": "Calm", "conditions": [{"parameter": "Combo", "mode": "less", "value": 1}]}]}]}

def beam(name, x, angle, colour, height=12.0):
    return {"name": name, "transform": {"position": [x, -5.6, -1.4], "rotation": [0, 0, angle]},
            "components": [sprite("Play/Stage/Spotlight", (2.6, height), colour, 4, pivot=(0.5, 0.0))]}

background = {"name": "StageBackground", "transform": {"position": [0, 0, 0]},
              "components": [
                  {"type": "Animator", "controller": combo_machine},
                  {"type": "ComboChangeAnimatorView", "animators": [""]},
                  {"type": "FeverChangeView", "feverObjects": ["FeverWash", "FeverBeams"],
                   "feverOffObjects": ["CalmVeil"], "feverParticles": ["FeverEmbers"], "feverOffParticles": ["Motes"]},
                  {"type": "EffectTrigger", "animator": "",
                   "tags": ["Milestone"] * 4, "particleSystems": ["RingLeft", "RingRight", "SparkleLeft", "SparkleRight"],
                   "counts": [1, 1, 26, 26]}],
              "children": [
                  {"name": "Art", "transform": {"position": [0, 0, -1]},
                   "components": [sprite("", (20, 11.25), "#ffffff", 1)]},
                  {"name": "CalmVeil", "transform": {"position": [0, 0, -1.2]},
                   "components": [sprite("Play/Stage/CalmVeil", (40, 11.25), "#ffffff", 2)]},
                  {"name": "FeverWash", "transform": {"position": [0, 0, -1.2]},
                   "components": [sprite("Play/Stage/FeverWash", (40, 11.25), "#ffffff", 2)]},
                  {"name": "HorizonGlow", "transform": {"position": [0, 4.4, -1.5]},
                   "components": [sprite("Play/Stage/HorizonGlow", (14, 3.2), "#9fe9ffb0", 3)]},
                  {"name": "Beams", "children": [
                      beam("Left", -7.4, -16, "#5ce1ff60"), beam("Right", 7.4, 16, "#5ce1ff60"),
                      {"name": "High", "children": [beam("LeftHigh", -4.6, -30, "#ff8ad860", 11),
                                                    beam("RightHigh", 4.6, 30, "#ff8ad860", 11)]}]},
                  {"name": "FeverBeams", "children": [
                      beam("Left", -8.2, -22, "#ffd45c70", 13), beam("Right", 8.2, 22, "#ffd45c70", 13),
                      beam("LeftIn", -5.2, -36, "#ff6fb570", 11), beam("RightIn", 5.2, 36, "#ff6fb570", 11)]},
                  motes("Motes", "#9fe9ff", "#ffffff", 5, (0.25, 0.6), 31, 5),
                  motes("FeverEmbers", "#ffd45c", "#ff6fb5", 16, (0.9, 1.8), 37, 5, playing=False),
                  ring_burst("RingLeft", -6.2, "#9fe9ff", 41), ring_burst("RingRight", 6.2, "#9fe9ff", 43),
                  sparkle_burst("SparkleLeft", -6.2, "#ffd45c", "#9fe9ff", 45),
                  sparkle_burst("SparkleRight", 6.2, "#ffd45c", "#ff8ad8", 47),
              ]}
json.dump(background, open(os.path.join(R, "StageBackground.json"), "w"), indent=1)

appear_scale = curve((0, 1.08), (0.9, 1.0))
stage = {"name": "Stage", "transform": {"position": [1000, 0, 0]},
         "components": [{"type": "StageView", "commonBackgroundAnimator": "Common", "laneAnimator": "LaneGlow"}],
         "children": [
             {"name": "Common", "components": [
                 {"type": "Animator", "controller": {
                     "parameters": [{"name": "appear", "type": "trigger"}],
                     "clips": {"Rest": {"length": 0.1, "curves": [{"path": "Vignette", "property": "scale.x", "curve": curve((0, 1))}]},
                               "Appear": {"length": 0.9, "curves": [
                                   {"path": "Vignette", "property": "scale.x", "curve": appear_scale},
                                   {"path": "Vignette", "property": "scale.y", "curve": appear_scale}]}},
                     "layers": [{"name": "Base", "default": "Rest", "states": [
                         {"name": "Rest", "clip": "Rest"}, {"name": "Appearing", "clip": "Appear"},
                         {"name": "Shown", "clip": "Rest", "tag": "Complete"}],
                         "transitions": [{"from": "Appearing", "to": "Shown", "exitTime": 1}],
                         "anyState": [{"to": "Appearing", "conditions": [{"parameter": "appear"}]}]}]}}],
              "children": [{"name": "Vignette", "transform": {"position": [0, 0, -4]},
                            "components": [sprite("Play/Stage/Vignette", (21, 11.8), "#ffffff", 8)]}]},
             {"name": "LaneGlow", "components": [
                 {"type": "Animator", "controller": {
                     "parameters": [{"name": "appear", "type": "trigger"}],
                     "clips": {"Rest": {"length": 0.1, "curves": [{"path": "Foot", "property": "scale.x", "curve": curve((0, 1))}]},
                               "Appear": {"length": 0.7, "curves": [
                                   {"path": "Foot", "property": "scale.x", "curve": curve((0, 0.05), (0.7, 1))}]}},
                     "layers": [{"name": "Base", "default": "Rest", "states": [
                         {"name": "Rest", "clip": "Rest"}, {"name": "Appearing", "clip": "Appear"},
                         {"name": "Shown", "clip": "Rest", "tag": "Complete"}],
                         "transitions": [{"from": "Appearing", "to": "Shown", "exitTime": 1}],
                         "anyState": [{"to": "Appearing", "conditions": [{"parameter": "appear"}]}]}]}}],
              "children": [{"name": "Foot", "transform": {"position": [0, -4.2, -3.5]},
                            "components": [sprite("Play/Stage/HorizonGlow", (18, 3.4), "#7f6bff70", 5)]}]},
         ]}
json.dump(stage, open(os.path.join(R, "Stage.json"), "w"), indent=1)
