#!/usr/bin/env python3
"""Writes assets/alg/alg_data.json, the shipped effect catalogue.

Every model name is our own invention. Knob IDs equal their positions except in
the models given `ids` (the pedal addresses a knob by ID, the editor lists knobs
by position, and the two must not be confused); reals are written as decimal
texts, as the loader expects. Run from the repository root:
    python3 tools/catalogue/make_alg_data.py
"""
import json
import pathlib

# Option list lengths of the drop-down codes used below.
LISTS = {
    "ValToStr_000": 2, "ValToStr_001": 3, "ValToStr_013": 2, "ValToStr_016": 5, "ValToStr_024": 10,
    "ValToStr_036": 4, "ValToStr_045": 2, "ValToStr_055": 2, "ValToStr_075": 2, "ValToStr_076": 6,
    "ValToStr_079": 6, "ValToStr_090": 12, "ValToStr_111": 2, "ValToStr_112": 2, "ValToStr_113": 4,
    "ValToStr_127": 4, "ValToStr_128": 3, "ValToStr_139": 7, "ValToStr_141": 3, "ValToStr_146": 3,
    "ValToStr_148": 3, "ValToStr_151": 3, "ValToStr_154": 11, "ValToStr_155": 8, "ValToStr_157": 6,
    "ValToStr_168": 5, "ValToStr_173": 31, "ValToStr_174": 4, "ValToStr_175": 3, "ValToStr_185": 13,
    "ValToStr_186": 7, "ValToStr_041": 2, "ValToStr_049": 3,
}

CN = {
    "Threshold": "阈值", "Ratio": "比率", "Attack": "启动", "Release": "释放", "Level": "电平",
    "Mode": "模式", "Sustain": "延音", "Blend": "混合", "Depth": "深度", "Gain": "增益", "Tone": "音色",
    "Low Cut": "低切", "High Cut": "高切", "Voice": "声音", "Bass": "低音", "Middle": "中音",
    "Treble": "高音", "Presence": "临场感", "Master": "总音量", "Bright": "明亮", "Power Tube": "功放管",
    "Preamp Tube": "前级管", "Sag": "压缩感", "Channel": "通道", "Mic": "话筒", "Mic Position": "话筒位置",
    "Distance": "距离", "Mix": "混合比", "Pitch": "音高", "Key": "调", "Scale": "音阶", "Detune": "微调",
    "Dry": "干声", "Position": "位置", "Range": "范围", "Q": "Q值", "Vowel": "元音", "Sensitivity": "灵敏度",
    "Direction": "方向", "Filter": "滤波器", "Rate": "速率", "Sync": "同步", "Wave": "波形",
    "Stereo": "立体声", "Feedback": "反馈", "Phase": "相位", "Stages": "级数", "Pan": "声像",
    "Pattern": "节奏型", "Time": "时间", "Mod Rate": "调制速率", "Mod Depth": "调制深度",
    "Ducking": "闪避", "Heads": "磁头", "Subdivision": "细分", "Decay": "衰减", "Pre Delay": "预延迟",
    "Size": "空间大小", "Density": "密度", "Low Gain": "低频增益", "Low Freq": "低频频率",
    "Mid Gain": "中频增益", "Mid Freq": "中频频率", "Mid Q": "中频Q值", "High Gain": "高频增益",
    "High Freq": "高频频率", "Low Type": "低频类型", "High Type": "高频类型", "Tilt": "倾斜",
    "Send": "发送", "Return": "返回", "Output": "输出", "Input": "输入", "Volume": "音量", "Taper": "曲线",
    "Minimum": "最小值", "Bias": "偏压", "Character": "特性", "Shape": "形状",
}


def num(v):
    """A decimal text without exponent: 20 -> "20", 0.5 -> "0.5"."""
    if float(v).is_integer():
        return str(int(v))
    text = repr(float(v))
    assert "e" not in text, text
    return text


def slider(name, code, lo, hi, default, step=1):
    return dict(name=name, codeing=code, min=lo, max=hi, default=default, step=step, widget=0)


def switch(name, default=0):
    return dict(name=name, codeing="ValToStr_000", min=0, max=1, default=default, step=1, widget=1)


def drop(name, code, default=0):
    return dict(name=name, codeing=code, min=0, max=LISTS[code] - 1, default=default, step=1, widget=2)


def synced(knob, switch_name):
    knob = dict(knob)
    knob["sync_to"] = switch_name
    return knob


# Knobs used in several models.
def gain(default=50):
    return slider("Gain", "ValToStr_030", 0, 100, default)


def level(default=0):
    return slider("Level", "ValToStr_057", -20, 20, default, 0.5)


def mute_level(default=0):
    # -61 shows as "Mute".
    return slider("Level", "ValToStr_116", -61, 12, default)


def low_cut():
    return slider("Low Cut", "ValToStr_022", 19, 1000, 19)  # 19 shows as "Off"


def high_cut():
    return slider("High Cut", "ValToStr_023", 1000, 20001, 20001)  # 20001 shows as "Off"


def mix(default=50):
    return slider("Mix", "ValToStr_030", 0, 100, default)


def tone_stack():
    return [slider("Bass", "ValToStr_030", 0, 100, 50), slider("Middle", "ValToStr_030", 0, 100, 50),
            slider("Treble", "ValToStr_030", 0, 100, 50)]


def model(name, type_, en, cn, knobs, ids=None):
    """`ids`: the knobs' IDs in list order when they are not their positions."""
    return dict(name=name, type=type_, en=en, cn=cn, knobs=knobs, ids=ids)


def comp(name, en, cn):
    return model(name, "Compressor", en, cn, [
        slider("Threshold", "ValToStr_039", -60, 0, -20),
        slider("Ratio", "ValToStr_059", 1, 20.1, 4, 0.1),  # 20.1 shows as "Limit"
        slider("Attack", "ValToStr_025", 1, 200, 10),
        slider("Release", "ValToStr_040", 10, 2000, 200),
        drop("Mode", "ValToStr_055"),
        level(),
    ])


def amp(name, type_, en, cn, channel_code=None, extra=()):
    knobs = [gain(), *tone_stack(), slider("Presence", "ValToStr_030", 0, 100, 50),
             slider("Master", "ValToStr_030", 0, 100, 60), switch("Bright"),
             drop("Power Tube", "ValToStr_139"), drop("Preamp Tube", "ValToStr_168", 3),
             slider("Sag", "ValToStr_030", 0, 100, 30), slider("Depth", "ValToStr_030", 0, 100, 50)]
    if channel_code:
        knobs.append(drop("Channel", channel_code))
    knobs.extend(extra)
    knobs.append(mute_level())
    return model(name, type_, en, cn, knobs)


def drive(name, type_, en, cn, voice_code=None):
    knobs = [gain(), slider("Tone", "ValToStr_030", 0, 100, 50), level(), low_cut(), high_cut()]
    if voice_code:
        knobs.append(drop("Voice", voice_code))
    return model(name, type_, en, cn, knobs)


def cab(name, en, cn):
    return model(name, "Cabinet", en, cn, [
        drop("Mic", "ValToStr_024"), drop("Mic Position", "ValToStr_157", 1),
        slider("Distance", "ValToStr_030", 0, 100, 20), low_cut(), high_cut(), mute_level()])


def delay(name, type_, en, cn, extra=()):
    return model(name, type_, en, cn, [
        synced(slider("Time", "ValToStr_191", 1, 2000, 400), "Sync"),  # 1000 and up show in seconds
        switch("Sync"),
        slider("Feedback", "ValToStr_030", 0, 100, 35), mix(30),
        slider("Mod Rate", "ValToStr_152", 0.09, 5, 0.09, 0.01),  # 0.09 shows as "Off"
        slider("Mod Depth", "ValToStr_030", 0, 100, 0),
        slider("Ducking", "ValToStr_043", 0, 20, 0),  # 0 shows as "Off"
        low_cut(), high_cut(), *extra])


def modulation(name, type_, en, cn, extra=()):
    return model(name, type_, en, cn, [
        synced(slider("Rate", "ValToStr_032", 0.1, 10, 1.5, 0.1), "Sync"), switch("Sync"),
        slider("Depth", "ValToStr_030", 0, 100, 50), drop("Wave", "ValToStr_113"), *extra, mix(50)])


def reverb(name, en, cn, extra=()):
    return model(name, "Reverb", en, cn, [
        slider("Decay", "ValToStr_191", 100, 10000, 2500, 10), slider("Pre Delay", "ValToStr_025", 0, 500, 20),
        drop("Size", "ValToStr_175", 1), mix(30), low_cut(), high_cut(), *extra])


CATEGORIES = [
    ("DYN", [
        comp("Velour Squeeze", "A smooth optical-style compressor that evens out picking.",
             "平滑的光电式压缩器，让拨弦力度更均匀。"),
        comp("Glasshouse Comp", "A clean studio compressor with fast attack.", "起音迅速的干净录音室压缩器。"),
        model("Hush Gate", "Gate", "A noise gate that closes quickly between notes.", "在音符之间迅速关闭的噪声门。", [
            slider("Threshold", "ValToStr_039", -80, 0, -50), slider("Release", "ValToStr_040", 10, 1000, 100),
            slider("Attack", "ValToStr_025", 1, 100, 2), drop("Mode", "ValToStr_111"),
        ], ids=[3, 0, 1, 2]),
    ]),
    ("FREQ", [
        model("Octave Spire", "Pitch", "A polyphonic pitch shifter with intelligent scales.",
              "带智能音阶的复音移调效果。", [
                  drop("Pitch", "ValToStr_173", 14), drop("Key", "ValToStr_090"), drop("Scale", "ValToStr_155"),
                  slider("Detune", "ValToStr_088", -50, 50, 0), mix(50)]),
        model("Twin Harmonia", "Pitch", "A two-voice harmonizer that follows the key.", "跟随调性的双声部和声器。", [
            drop("Key", "ValToStr_185"), drop("Scale", "ValToStr_186"), drop("Voice", "ValToStr_036"),
            slider("Dry", "ValToStr_030", 0, 100, 100), mix(50)]),
    ]),
    ("WAH", [
        model("Sweepy Wah", "Wah", "A classic rocking pedal wah.", "经典的踏板哇音。", [
            slider("Position", "ValToStr_030", 0, 100, 50), drop("Range", "ValToStr_016", 2),
            slider("Q", "ValToStr_208", 0, 100, 50), level()]),
        model("Vowel Bot", "Auto Wah", "An envelope filter that speaks vowels.", "会发出元音的包络滤波器。", [
            drop("Vowel", "ValToStr_079"), slider("Sensitivity", "ValToStr_030", 0, 100, 50),
            drop("Direction", "ValToStr_075"), drop("Filter", "ValToStr_128", 1), mix(100)]),
    ]),
    ("DRV", [
        drive("Jade Screamer", "Overdrive", "A mid-forward overdrive that tightens the low end.",
              "中频突出、收紧低频的过载。", "ValToStr_013"),
        drive("Amber Push", "Overdrive", "A transparent low-gain drive.", "通透的低增益过载。"),
        drive("Razor Box", "Distortion", "A hard-clipping distortion with a biting top.", "硬削波、高频锐利的失真。",
              "ValToStr_045"),
        drive("Foam Fuzz", "Fuzz", "A thick, woolly fuzz with long sustain.", "厚重毛糙、延音很长的法兹。"),
        drive("Velvet Lift", "", "A clean boost that adds volume without colour.", "不染色、只提升音量的干净推子。"),
    ]),
    ("AMP", [
        amp("Crystal Clean 65", "Clean", "A sparkling clean amplifier with deep lows.", "低频深厚、清澈闪亮的清音箱头。",
            "ValToStr_001"),
        amp("Tweedle Deluxe", "Clean", "A small vintage combo that breaks up when pushed.", "推动时会破音的小型复古音箱。"),
        amp("Copper Crunch", "Crunch", "A British-voiced crunch with chiming mids.", "中频清脆的英式破音音箱。",
            "ValToStr_041"),
        amp("Ember Stack", "Crunch", "A roaring stack for classic rock.", "适合经典摇滚的咆哮堆叠音箱。",
            extra=[slider("Bias", "ValToStr_030", 0, 100, 50)]),
        amp("Molten Lead", "High Gain", "A saturated lead amplifier with tight lows.", "低频紧实、饱和的主音音箱。",
            "ValToStr_049"),
        amp("Iron Anvil", "High Gain", "A modern high-gain amplifier for heavy riffs.", "适合重型段落的现代高增益音箱。"),
    ]),
    ("CAB", [
        cab("Open Back 1x12", "An open-back cabinet with an airy top.", "高频通透的开背音箱柜。"),
        cab("Blue Twin 2x12", "A bright two-speaker cabinet.", "明亮的双喇叭音箱柜。"),
        cab("Granite 4x12", "A closed-back cabinet with a big low end.", "低频宏大的封闭式音箱柜。"),
    ]),
    ("IR", [
        model("User IR %02d" % (i + 1), "User", "User impulse response slot %d." % (i + 1),
              "用户脉冲响应槽位 %d。" % (i + 1), [low_cut(), high_cut(), mute_level()])
        for i in range(20)
    ]),
    ("EQ", [
        model("Para Quad", "Parametric", "A three-band parametric equalizer with shelves.",
              "带搁架的三段参量均衡器。", [
                  drop("Low Type", "ValToStr_141", 1), slider("Low Freq", "ValToStr_210", 0, 1000, 300),
                  slider("Low Gain", "ValToStr_140", -12, 12, 0, 0.5),
                  slider("Mid Freq", "ValToStr_209", 0, 1000, 500), slider("Mid Q", "ValToStr_208", 0, 100, 50),
                  slider("Mid Gain", "ValToStr_140", -12, 12, 0, 0.5),
                  drop("High Type", "ValToStr_146", 1), slider("High Freq", "ValToStr_211", 0, 100, 50),
                  slider("High Gain", "ValToStr_140", -12, 12, 0, 0.5), level()]),
        model("Tilt Board", "Tilt", "A one-knob tilt equalizer.", "单旋钮倾斜均衡器。", [
            slider("Tilt", "ValToStr_070", -6, 6, 0, 0.1), slider("Low Freq", "ValToStr_072", 80, 800, 200),
            low_cut(), high_cut(), level()], ids=[4, 3, 2, 1, 0]),
    ]),
    ("MOD", [
        modulation("Silk Chorus", "Chorus", "A lush stereo chorus.", "丰满的立体声合唱。",
                   [drop("Mode", "ValToStr_112"), drop("Stereo", "ValToStr_111", 1)]),
        modulation("Jetstream Flanger", "Flanger", "A jet-like flanger with feedback.", "带反馈的喷气式镶边。",
                   [slider("Feedback", "ValToStr_030", 0, 100, 40)]),
        modulation("Orbit Phaser", "Phaser", "A swirling phaser with a stereo offset.", "带立体声相位差的旋转相位器。",
                   [slider("Phase", "ValToStr_164", 0, 180, 90), drop("Stages", "ValToStr_127", 1)]),
        modulation("Tide Tremolo", "Tremolo", "A tremolo that can pan between sides.", "可在左右之间移动的颤音。",
                   [slider("Pan", "ValToStr_117", -50, 50, 0),  # 0 shows as "Center"
                    slider("Pattern", "ValToStr_047", 0, 7, 0)]),  # shown counted from 1
    ]),
    ("DLY", [
        delay("Pixel Echo", "Digital", "A pristine digital delay.", "纯净的数字延迟。"),
        delay("Bucket Brigade", "Analog", "A warm analog-style delay that darkens each repeat.",
              "每次重复都更温暖暗淡的模拟延迟。"),
        delay("Reel Echo", "Tape", "A multi-head tape echo.", "多磁头磁带回声。",
              [drop("Heads", "ValToStr_127", 2), drop("Subdivision", "ValToStr_174", 1)]),
        delay("Bounce Back", "Digital", "A ping-pong delay that moves between sides.", "在左右之间弹跳的乒乓延迟。",
              [slider("Pan", "ValToStr_117", -50, 50, 0)]),
    ]),
    ("RVB", [
        reverb("Stone Hall", "A large hall with long tails.", "尾音很长的大厅混响。"),
        reverb("Coil Spring", "A drippy spring tank.", "有水滴感的弹簧混响。"),
        reverb("Halo Shimmer", "A reverb with octave shimmer.", "带八度闪烁的混响。",
               [slider("Density", "ValToStr_212", 0, 100, 50)]),
    ]),
    ("CLONE", [
        model("User Clone %02d" % (i + 1), "User", "User clone slot %d." % (i + 1), "用户克隆槽位 %d。" % (i + 1),
              [gain(), *tone_stack(), mute_level()])
        for i in range(10)
    ]),
    ("FXLOOP", [
        model("Loop Bridge", "", "An effects loop for outboard pedals.", "接入外部效果器的效果回路。", [
            slider("Send", "ValToStr_058", -20, 20, 0, 0.5), slider("Return", "ValToStr_061", -20, 20, 0, 0.5),
            drop("Mode", "ValToStr_148", 2), mix(100)]),
    ]),
    ("FXSND", [
        model("Send Tap", "", "Sends the chain to the effects send jack.", "把信号链送到效果发送插孔。", [
            slider("Send", "ValToStr_058", -20, 20, 0, 0.5), drop("Output", "ValToStr_148", 2)]),
    ]),
    ("FXRTN", [
        model("Return Tap", "", "Brings the effects return jack into the chain.", "把效果返回插孔接入信号链。", [
            slider("Return", "ValToStr_061", -20, 20, 0, 0.5), drop("Input", "ValToStr_154", 2),
            slider("Pan", "ValToStr_117", -50, 50, 0)]),
    ]),
    ("VOL", [
        model("Swell Pedal", "Volume", "A volume pedal with a choice of taper.", "可选曲线的音量踏板。", [
            slider("Volume", "ValToStr_030", 0, 100, 100), drop("Taper", "ValToStr_151", 1),
            slider("Minimum", "ValToStr_163", 0, 100, 0), slider("Pan", "ValToStr_117", -50, 50, 0)]),
    ]),
]

FXID_BASE = {"IR": 0x0A100000, "CLONE": 0x0F000000}


def build():
    modules = []
    for index, (cat_name, models) in enumerate(CATEGORIES):
        algs = []
        for i, m in enumerate(models):
            names = [k["name"] for k in m["knobs"]]
            assert len(names) == len(set(names)), (m["name"], names)
            assert len(names) <= 15, m["name"]
            ids = m["ids"] or list(range(len(names)))
            assert sorted(ids) == list(range(len(names))), (m["name"], ids)
            widgets = []
            for pos, k in enumerate(m["knobs"]):
                w = {
                    "name": k["name"], "defaultValue": num(k["default"]), "min": num(k["min"]),
                    "max": num(k["max"]), "codeing": k["codeing"], "knobID": str(pos), "ID": str(ids[pos]),
                    "step": num(k["step"]), "widgetType": k["widget"],
                }
                if "sync_to" in k:
                    w["Sync"] = names.index(k["sync_to"])
                widgets.append(w)
            fxid = FXID_BASE.get(cat_name, (index + 1) * 0x100) + i
            algs.append({
                "name": m["name"], "fxid": fxid, "type": m["type"],
                "descriptionEN": m["en"], "descriptionCN": m["cn"],
                "paraEN": "Parameters: " + ", ".join(names) + ".",
                "paraCN": "参数：" + "、".join(CN[n] for n in names) + "。",
                "widget": widgets,
            })
        modules.append({"name": cat_name, "index": index, "alg": algs})
    return {"Modules": modules}


if __name__ == "__main__":
    out = pathlib.Path("assets/alg/alg_data.json")
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(json.dumps(build(), ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
