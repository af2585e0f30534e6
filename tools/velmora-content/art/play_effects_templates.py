#!/usr/bin/env python3
"""Writes the hit-effect templates of resources/Play/Effects: the eight pooled bursts and glows,
the pool with the six lane flashes, and the judgement label with its "Show" animation."""
import json, os
R = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'resources', 'Play', 'Effects')

def curve(*keys):
    return {"keys": [list(k) for k in keys]}

def grad(*stops):
    return [{"time": t, "color": c} for t, c in stops]

def emitter(picture, *, burst=0, rate=0.0, looping=False, duration=0.1, life=(0.3, 0.3), speed=(0, 0), size=(1, 1),
            c1="#ffffff", c2=None, size_over=None, colour_over=None, direction=(0, 1, 0), spread=25, gravity=(0, 0, 0),
            order=10, seed=1, space="Local", maxp=None):
    e = {"type": "ParticleEmitter", "picture": picture, "playOnAwake": True, "looping": looping, "duration": duration,
         "rateOverTime": rate, "lifetime": list(life), "startSpeed": list(speed), "startSize": list(size),
         "startColor": c1, "startColor2": c2 or c1, "direction": list(direction), "spread": spread,
         "gravity": list(gravity), "sortingOrder": order, "seed": seed, "simulationSpace": space,
         "maxParticles": maxp or max(2, burst + int(rate * life[1]) + 4)}
    if burst:
        e["bursts"] = [[0, burst]]
    if size_over:
        e["sizeOverLife"] = size_over
    if colour_over:
        e["colorOverLife"] = colour_over
    return e

FADE = grad((0, "#ffffffff"), (0.6, "#ffffffd0"), (1, "#ffffff00"))
POP = curve((0, 0.55), (0.12, 1.0), (1, 1.2))

def burst(name, *, core, ring, ring2=None, sparks, spark_c, shards=0, shard_c=None, core_size=1.5, ring_size=1.2,
          up=(0, 1, -0.25), spark_speed=(3, 6.5), spread=70, seed=3):
    kids = [
        {"name": "Core", "components": [emitter("Play/Effects/Star", burst=1, life=(0.2, 0.2), size=(core_size, core_size),
                                                c1=core, size_over=POP, colour_over=FADE, order=11, seed=seed)]},
        {"name": "Ring", "components": [emitter("Play/Effects/Ring", burst=1, life=(0.3, 0.3), size=(ring_size, ring_size),
                                                c1=ring, size_over=curve((0, 0.35), (1, 1.7)),
                                                colour_over=grad((0, "#ffffffff"), (1, "#ffffff00")), order=10, seed=seed)]},
        {"name": "Sparks", "components": [emitter("Play/Effects/Spark", burst=sparks, life=(0.3, 0.55), speed=spark_speed,
                                                  size=(0.1, 0.22), c1=spark_c[0], c2=spark_c[1], direction=up,
                                                  spread=spread, gravity=(0, -9, 0),
                                                  size_over=curve((0, 1), (1, 0.2)), colour_over=FADE, order=12,
                                                  seed=seed + 1, space="World")]},
    ]
    if ring2:
        kids.append({"name": "Ring2", "components": [emitter("Play/Effects/Ring", burst=1, life=(0.42, 0.42),
                                                             size=(ring_size * 1.4, ring_size * 1.4), c1=ring2,
                                                             size_over=curve((0, 0.2), (1, 1.5)),
                                                             colour_over=grad((0, "#ffffff00"), (0.15, "#ffffffff"), (1, "#ffffff00")),
                                                             order=10, seed=seed + 2)]})
    if shards:
        kids.append({"name": "Shards", "components": [emitter("Play/Effects/Shard", burst=shards, life=(0.28, 0.45),
                                                              speed=(1.5, 3.2), size=(0.16, 0.3), c1=shard_c[0],
                                                              c2=shard_c[1], direction=(0, 1, 0), spread=90,
                                                              gravity=(0, -4, 0), colour_over=FADE, order=12,
                                                              seed=seed + 3, space="World")]})
    return {"name": name, "components": [{"type": "NoteParticleEffectView", "particleSystem": "Sparks"}],
            "children": kids}

def glow(name, colour, light):
    return {"name": name, "children": [
        {"name": "Halo", "components": [emitter("Play/Effects/Glow", rate=10, looping=True, duration=1, life=(0.3, 0.3),
                                                size=(1.25, 1.45), c1=colour + "b0", size_over=curve((0, 0.8), (1, 1.15)),
                                                colour_over=grad((0, "#ffffff00"), (0.3, "#ffffffff"), (1, "#ffffff00")),
                                                order=9, seed=11)]},
        {"name": "Rise", "components": [emitter("Play/Effects/Spark", rate=22, looping=True, duration=1, life=(0.35, 0.6),
                                                speed=(1.2, 2.6), size=(0.1, 0.24), c1=colour, c2=light,
                                                direction=(0, 1, 0.1), spread=22, size_over=curve((0, 1), (1, 0.3)),
                                                colour_over=FADE, order=12, seed=12, space="World")]},
    ]}

GOLD, WHITE_GOLD, PINK, CYAN, ICE, VIOLET = "#ffd45c", "#fff6d0", "#ff6fb5", "#5ce1ff", "#dff9ff", "#a48cff"
files = {
    "PerfectEffect": burst("PerfectEffect", core=WHITE_GOLD, ring=GOLD, sparks=14, spark_c=(GOLD, "#ffffff"),
                           shards=5, shard_c=(PINK, GOLD), core_size=1.6, seed=3),
    "GreatEffect": burst("GreatEffect", core=ICE, ring=CYAN, sparks=9, spark_c=(CYAN, "#ffffff"), core_size=1.3,
                         ring_size=1.05, seed=5),
    "FlickPerfectEffect": burst("FlickPerfectEffect", core=WHITE_GOLD, ring=PINK, sparks=16, spark_c=(PINK, GOLD),
                                shards=6, shard_c=(GOLD, "#ffffff"), up=(0, 1, 0.7), spark_speed=(5, 9), spread=35,
                                core_size=1.5, seed=7),
    "FlickGreatEffect": burst("FlickGreatEffect", core="#ffe0f2", ring=VIOLET, sparks=10, spark_c=(PINK, VIOLET),
                              up=(0, 1, 0.7), spark_speed=(4.5, 8), spread=35, core_size=1.25, ring_size=1.05, seed=9),
    "SkillPerfectEffect": burst("SkillPerfectEffect", core=WHITE_GOLD, ring=GOLD, ring2=PINK, sparks=24,
                                spark_c=(GOLD, CYAN), shards=10, shard_c=(PINK, "#ffffff"), core_size=2.1,
                                ring_size=1.4, spark_speed=(3.5, 7.5), seed=13),
    "SkillGreatEffect": burst("SkillGreatEffect", core=ICE, ring=CYAN, ring2=VIOLET, sparks=16, spark_c=(CYAN, VIOLET),
                              shards=6, shard_c=(VIOLET, "#ffffff"), core_size=1.7, ring_size=1.25, seed=15),
    "LongPressPerfectEffect": glow("LongPressPerfectEffect", GOLD, "#ffffff"),
    "LongPressGreatEffect": glow("LongPressGreatEffect", CYAN, "#ffffff"),
}
for name, obj in files.items():
    json.dump(obj, open(os.path.join(R, name + ".json"), "w"), indent=1)

# The pool and the lane flashes, over the highway's lanes.
lanes = []
for i in range(6):
    x = -2.5 + i
    lanes.append({"name": f"Lane{i}", "transform": {"position": [x, 0.01, 0]},
                  "components": [{"type": "LaneEffectView", "laneEffect": f"Lane{i}/Flash", "flash": f"Lane{i}/Beam", "flashSeconds": 0.3}],
                  "children": [
                      {"name": "Beam", "transform": {"rotation": [90, 0, 0]},
                       "components": [{"type": "Sprite3D", "picture": "Play/Effects/LaneBeam", "size": [0.96, 24],
                                       "pivot": [0.5, 0.0], "color": "#a8f0ffe0", "sortingOrder": -4}]},
                      {"name": "Flash", "transform": {"position": [0, 0.05, 0]},
                       "components": [emitter("Play/Effects/Glow", looping=False, duration=0.1, life=(0.2, 0.2),
                                              size=(1.5, 1.5), c1="#bff4ffa0",
                                              size_over=curve((0, 0.7), (1, 1.1)),
                                              colour_over=grad((0, "#ffffffff"), (1, "#ffffff00")), order=9, seed=21 + i,
                                              maxp=4)]},
                  ]})
for lane in lanes:
    lane["children"][1]["components"][0]["playOnAwake"] = False
pool = {"name": "NoteEffects", "components": [
    {"type": "NoteEffectPool",
     **{f"{k}EffectTemplate": f"Play/Effects/{v}Effect" for k, v in [
         ("perfect", "Perfect"), ("great", "Great"), ("flickPerfect", "FlickPerfect"), ("flickGreat", "FlickGreat"),
         ("skillPerfect", "SkillPerfect"), ("skillGreat", "SkillGreat"), ("longPressPerfect", "LongPressPerfect"),
         ("longPressGreat", "LongPressGreat")]}},
    {"type": "LaneEffects", "laneEffectViews": [f"Lane{i}" for i in range(6)]}],
    "children": lanes}
json.dump(pool, open(os.path.join(R, "NoteEffects.json"), "w"), indent=1)

# The judgement label, over the highway just above the judgement line.
show_scale = curve((0, 1.45), (0.07, 0.94), (0.14, 1.04), (0.2, 1.0), (0.62, 1.0))
label = {"name": "NoteResultView", "rect": {"sizeDelta": [1280, 720]},
         "components": [{"type": "Canvas", "sortingOrder": 2},
                        {"type": "CanvasScaler", "scaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
                         "screenMatchMode": "Expand"},
                        {"type": "NoteResultView", "textAnimator": "Label", "image": "Label",
                         **{k: f"Play/Effects/Judge{k.capitalize()}" for k in ["perfect", "great", "good", "bad", "miss"]}}],
         "children": [{"name": "Label", "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                                 "anchoredPosition": [0, -78], "sizeDelta": [360, 124]},
                       "components": [
                           {"type": "Image", "color": "#ffffff00", "preserveAspect": True},
                           {"type": "Animator", "controller": {
                               "parameters": [{"name": "Show", "type": "trigger"}],
                               "clips": {
                                   "Hidden": {"length": 0.1, "curves": [{"path": "", "property": "color.a", "curve": curve((0, 0))}]},
                                   "Show": {"length": 0.62, "curves": [
                                       {"path": "", "property": "scale.x", "curve": show_scale},
                                       {"path": "", "property": "scale.y", "curve": show_scale},
                                       {"path": "", "property": "anchoredPosition.y", "curve": curve((0, -92), (0.12, -78), (0.62, -74))},
                                       {"path": "", "property": "color.a", "curve": curve((0, 0.6), (0.05, 1), (0.45, 1), (0.62, 0))}]}},
                               "layers": [{"name": "Base", "default": "Hidden",
                                           "states": [{"name": "Hidden", "clip": "Hidden"},
                                                      {"name": "Shown", "clip": "Show"}],
                                           "transitions": [{"from": "Shown", "to": "Hidden", "exitTime": 1}],
                                           "anyState": [{"to": "Shown", "conditions": [{"parameter": "Show"}], "toSelf": True}]}]}}]}]}
json.dump(label, open(os.path.join(R, "NoteResultView.json"), "w"), indent=1)
