#include "core/common/l10n/VXLocalizations.h"
#include "core/common/vx_functions.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QSignalSpy>

using namespace velantro;
using WebLink = VXLocalizations::WebLink;

// GoogleTest finds this through the namespace of its argument, and QString is global, so it cannot
// move into the unnamed namespace below. With it a failed comparison shows readable text.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Every key, in the order of the Japanese table; "#home", "#manual" and
// "#feedback" stand for the web-link keys, which are settings.
const char* const kAllKeys[] = {
    "All",
    "OK",
    "Style",
    "All Select",
    "Save",
    "_en",
    "ON/OFF",
    "ON",
    "OFF",
    "Search",
    "Version:",
    "Import Preset",
    "Export Preset",
    "#home",
    "#manual",
    "#feedback",
    "Loading data...",
    "Load complete",
    "No.",
    "Preset Name",
    "IR Name",
    "Manage",
    "Complete",
    "Preset List",
    "IR(20)",
    "Warning",
    "Save As",
    "Preset Num",
    "Data transfer timeout. Please try again.",
    "The data sent by the device could not be read. Please try again.",
    "The effect model data of the software could not be read. Please reinstall the software.",
    "Importing presetes, please wait...",
    "Exporting presets, please wait...",
    "Deleting presets, please wait...",
    "Import Preset Tip",
    "Select Preset import Location",
    "The selected locations are already more than the preset files your selected.",
    "Previous preset has been changed, do you want to save the preset?",
    "The number of files imported into preset cannot exceed 240",
    "The number of files imported into IR cannot exceed 20",
    "Are you sure to clear the selected preset?",
    "Wrong preset file. Please check the preset file type or make sure this file is compatible "
    "with your device. ",
    "The presets you selected contain 3rd party IR files, which won't be exported.",
    "The presets you selected contain 3rd party Clone files, which won't be exported.",
    "The presets you selected contain 3rd party IR files, which won't be imported with the "
    "presets.",
    "You need to import the IR files manually after importing presets, or the unit may be muted.",
    "Are you sure to overwrite the selected preset?",
    "Please check the file path you want to update and try again. ",
    "Please select the firmware file (.bin).",
    "Please check the file you want to update and try again. ",
    "The firmware file is not compatible with your device. ",
    "Rename Success",
    "Copy Success",
    "Paste Success",
    "Export Finished.",
    "These files could not be written:",
    "Delete Preset Finished!",
    "System Overload",
    "Added Success",
    "Selected module has been deleted",
    "The effects chain supports up to 12 modules",
    "Update",
    "Cannot update the firmware？",
    "1. Turn the power off while keeping USB connection and power jack connected.\n2. Hold the "
    "footswitch \"BANK -\" and \"BANK +\" along with the MENU knob; and turn the power on.\n3. "
    "Launch software and click \"Update\" button.Browse and choose your firmware file.Wait till it "
    "is finished, restart your device, and DONE!",
    "Import",
    "Export",
    "Rename",
    "Copy",
    "Paste",
    "Add",
    "Delete",
    "Global Settings",
    "Global EQ",
    "Firmware Update",
    "Read Manual",
    "Feedback",
    "Help",
    "About",
    "Software History",
    "Language",
    "English",
    "中文",
    "日本語",
    "Mute",
    "Cancel",
    "Continue",
    "Know More",
    "No Device Connected",
    "If the device is not connected for a long time, please try restarting the device or software.",
    "Device Connected",
    "Updating, please keep the device connected and do not shut down",
    "A.GT",
    "E.GT",
    "Line",
    "Dry",
    "Wet",
    "Stomp Mode",
    "Preset Mode",
    "Wait",
    "Initial",
    "EXP",
    "Single FS",
    "Dual FS",
    "Display Time",
    "Always On",
    "5 Min",
    "30 Min",
    "Device Language",
    "Brightness",
    "TRS Only",
    "USB Only",
    "Mixed",
    "Omni",
    "Clock Source",
    "Internal",
    "External",
    "Input / Output",
    "Input Level",
    "Input Mode",
    "No CAB Mode(L)",
    "No CAB Mode(R)",
    "Aux Level",
    "USB Audio",
    "Rec Level",
    "Rec Mode(L)",
    "Rec Mode(R)",
    "AUX to USB",
    "Monitor Level",
    "Function",
    "Working Mode",
    "Bank Sel Mode",
    "Auto CAB Match",
    "Global Tempo ON/OFF",
    "Global Tempo",
    "EXP 2/Footswitch",
    "Mode",
    "EXT FS 1 Tap",
    "EXT FS 2 Tap",
    "MIDI",
    "MIDI In Source",
    "Input Ch (TRS)",
    "Input Ch (USB)",
    "Output Ch (TRS)",
    "Output Ch (USB)",
    "Clock Out (TRS)",
    "Clock Out (USB)",
    "Footswitch ",
    "Footswitch",
    "Sync",
    "Menu",
    "Play",
    "Stop",
    "Sync drum tempo with the preset",
    "Switch on or off",
    "Drag into the chain or double-click to add",
    "Drag to move",
    "Clear",
    "Close",
    "Drum",
    "Drum VOL",
    "Drum BPM",
    "Preset Settings",
    "CTRL Settings",
    "Exp - 1A",
    "Exp - 1B",
    "Exp - 2",
    "Knob",
    "CTRL 1",
    "CTRL 2",
    "CTRL 3",
    "CTRL 4",
    "Preset CTRL",
    "Target ",
    "Preset Vol",
    "BPM",
    "None",
    "TapTempo",
    "LOOPER",
    "DRUM ON/OFF",
    "Drum Preset-",
    "Drum Preset+",
    "TUNER",
    "Exp 1 A/B",
    "Preset-",
    "Preset+",
    "Footswitch Reset",
    "Reset",
    "Reset footswitch settings.Are you sure to continue?",
    "Combo",
    "Hold",
    "Tap",
    "Module",
    "Effect",
    "Para",
    "Min",
    "Max",
    "Freq",
    "Q",
    "Gain",
    "Low Cut",
    "Band 1",
    "Band 2",
    "Band 3",
    "Band 4",
    "High Cut",
    "Import IR",
    "This operation will overwrite the currently selected IR file. Do you want to continue?",
    "Max. ",
    "characters",
    "error",
    "Rename IR",
    "Select Location",
    "The selected locations are already more than the IR files your selected.",
    "The audio file name you selected contains unsupported characters. please try again.",
    "Wrong file type",
    "This file cannot be read: ",
    "This is not a regular file: ",
    "This file is too large: ",
    " file error, will it continue?",
    "Import Success",
    "The device was disconnected. The import has stopped.",
    "IR file number",
    "IR file name",
    "Import Clone",
    "Rename Clone",
    "Delete Clone",
    "This operation will overwrite the currently selected Clone file. Do you want to continue?",
    "The number of Clone (.NAM) files imported cannot exceed 10",
    "Clone file name",
    "Clone file number",
    "Are you sure to clear the selected Clone?",
    "Rock",
    "Metal",
    "Pop",
    "Blues",
    "Country",
    "Jazz",
    "Fusion",
    "Folk",
    "Funk",
    "Acoustic",
    "恢复出厂设置",
    "Drag a module here from below, or right-click to add one",
    "Loading presets...",
    "Loading the current preset...",
    "Loading user IRs and clones...",
    "Loading settings...",
    // First-run tips.
    "Welcome to Velantro Studio",
    "Menu: global settings, EQ, firmware, help and language",
    "Drag a preset by its handle to move it",
    "Right-click a preset to rename, copy, paste or delete it",
};

// Converts from UTF-8 because some keys are Chinese or Japanese. As sets, key lists can be
// compared without regard to order and subtracted from each other.
QSet<QString> set(std::initializer_list<const char*> texts)
{
    QSet<QString> out;
    for (const char* t : texts)
        out.insert(QString::fromUtf8(t));
    return out;
}

QSet<QString> keysOf(const VXLocalizations::Table& table)
{
    return QSet<QString>(table.keyBegin(), table.keyEnd());
}

class Localizations : public ::testing::Test {
protected:
    // Turns the three placeholders of kAllKeys into the current web-link keys and leaves other
    // text as it is.
    QString key(const char* text) const
    {
        const QString t = QString::fromUtf8(text);
        if (t == "#home")
            return l10n.webLinkKey(WebLink::home);
        if (t == "#manual")
            return l10n.webLinkKey(WebLink::manual);
        if (t == "#feedback")
            return l10n.webLinkKey(WebLink::feedback);
        return t;
    }
    // Comes out smaller than kAllKeys if two entries are equal once the placeholders are resolved.
    QSet<QString> allKeys() const
    {
        QSet<QString> out;
        for (const char* k : kAllKeys)
            out.insert(key(k));
        return out;
    }
    QSet<QString> links() const
    {
        return {l10n.webLinkKey(WebLink::home), l10n.webLinkKey(WebLink::manual),
                l10n.webLinkKey(WebLink::feedback)};
    }

    VXLocalizations l10n;
};

} // namespace

TEST_F(Localizations, TablesHoldTheirKeys)
{
    const auto tables = l10n.keys();
    ASSERT_EQ(QSet<QString>(tables.keyBegin(), tables.keyEnd()), set({"en_US", "zh_CN", "ja_JP"}));
    const auto& en = tables["en_US"];
    const auto& zh = tables["zh_CN"];
    const auto& ja = tables["ja_JP"];
    EXPECT_EQ(allKeys().size(), int(std::size(kAllKeys)));
    EXPECT_EQ(keysOf(ja), allKeys());
    EXPECT_EQ(zh.size(), 236);
    EXPECT_EQ(en.size(), 239);
    EXPECT_EQ(ja.size(), 251);

    EXPECT_EQ(allKeys() - keysOf(en),
              links() + set({"Search", "Version:", "Import Clone", "Rename Clone", "Delete Clone",
                             "This operation will overwrite the currently selected Clone file. Do "
                             "you want to continue?",
                             "Clone file name", "Clone file number",
                             "Are you sure to clear the selected Clone?"}));
    EXPECT_EQ(allKeys() - keysOf(zh),
              set({"Rock", "Metal", "Pop", "Blues", "Country", "Jazz", "Fusion", "Folk", "Funk",
                   "Acoustic", "Module", "Effect", "Para", "Min", "Max"}));

    // The one key that is not English: the factory-reset loading text. The
    // English text is the key, except where the key's blanks and marks are
    // not how English writes them ("16characters", "firmware？",
    // "button.Browse") and the raw "error" of an unknown code.
    const QString chineseKey = QString::fromUtf8("恢复出厂设置");
    const QSet<QString> mended = {QStringLiteral("characters"), QStringLiteral("error"),
                                  QString::fromUtf8("Cannot update the firmware？")};
    for (auto it = en.begin(); it != en.end(); ++it) {
        if (it.key() != chineseKey && !mended.contains(it.key()) &&
            !it.key().startsWith(QLatin1String("1. Turn the power off"))) {
            EXPECT_EQ(it.value(), it.key());
        }
    }

    const QSet<QString> shared = set({"English", "中文", "日本語", "IR(20)"});
    for (auto it = zh.begin(); it != zh.end(); ++it) {
        if (!shared.contains(it.key()) && it.key() != chineseKey) {
            EXPECT_NE(it.value(), it.key()) << "zh_CN " << it.key().toStdString();
        }
        EXPECT_FALSE(it.value().isEmpty()) << it.key().toStdString();
    }
    const QSet<QString> sharedJa = shared + set({"OK"});
    for (auto it = ja.begin(); it != ja.end(); ++it) {
        if (!sharedJa.contains(it.key())) {
            EXPECT_NE(it.value(), it.key()) << "ja_JP " << it.key().toStdString();
        }
        EXPECT_FALSE(it.value().isEmpty()) << it.key().toStdString();
    }
    for (const QString& s : shared) {
        EXPECT_EQ(en.value(s), s);
        EXPECT_EQ(zh.value(s), s);
        EXPECT_EQ(ja.value(s), s);
    }
}

TEST_F(Localizations, KeysWithBlanksAndTheRecoveryText)
{
    const auto ja = l10n.keys()["ja_JP"];
    // The blanks at the start or end belong to the key. If one were trimmed in the table or at a
    // call, the lookup would miss and the user would see the key instead of the Japanese text.
    for (const char* k : {"Footswitch ", "Target ", "Max. ", " file error, will it continue?",
                          "The firmware file is not compatible with your device. ",
                          "Please check the file you want to update and try again. ",
                          "Please check the file path you want to update and try again. ",
                          "Wrong preset file. Please check the preset file type or make sure this "
                          "file is compatible "
                          "with your device. "})
        EXPECT_TRUE(ja.contains(QString::fromUtf8(k))) << k;

    // Found by its opening words, since the key is long and spans several lines. If it is absent
    // the string stays empty and splits into one part, so the size check stops the test before
    // lines[1] and lines[2] are read.
    QString recovery;
    for (auto it = ja.keyBegin(); it != ja.keyEnd(); ++it) {
        if (it->startsWith("1. Turn the power off"))
            recovery = *it;
    }
    const QStringList lines = recovery.split('\n');
    ASSERT_EQ(lines.size(), 3);
    // Three quoted names, "BANK -", "BANK +" and "Update", make six marks. A lost escape in the
    // table would change the count.
    EXPECT_EQ(recovery.count('"'), 6);
    EXPECT_EQ(lines[1], "2. Hold the footswitch \"BANK -\" and \"BANK +\" along with the MENU "
                        "knob; and turn the power on.");
    EXPECT_TRUE(lines[2].endsWith("restart your device, and DONE!"));
}

TEST_F(Localizations, TellingRows)
{
    const struct {
        const char* key;
        const char* zh;
        const char* en;
        const char* ja;
    } rows[] = {
        {"_en", "_cn", "_en", "_jp"},
        {"OK", "确定", "OK", "OK"},
        {"Warning", "警告", "Warning", "警告"},
        {"High Cut", " 高切", "High Cut", "ハイカット"},
        {"Max. ", "请输入1-", "Max. ", "最大"},
        {"characters", "个字符或者数字", " characters", "文字"},
        {"error", "未知", "Unknown", "不明"},
        {" file error, will it continue?", " 文件错误，是否继续？",
         " file error, will it continue?", " のファイルにエラーがあります。続行しますか？"},
        {"Footswitch ", "踩钉模式", "Footswitch ", "フットスイッチ"},
        {"Footswitch", "踩钉", "Footswitch", "フットスイッチ"},
        {"Preset+", "预设+", "Preset+", "次のプリセット"},
        {"Rock", "Rock", "Rock", "ロック"},
        {"Search", "搜索", "Search", "検索"},
        {"Version:", "版本：", "Version:", "バージョン："},
        {"恢复出厂设置", "恢复出厂设置", "Restoring factory settings...",
         "工場出荷時の設定に戻しています..."},
        // no key at all
        {"Velantro Crunch 01", "Velantro Crunch 01", "Velantro Crunch 01", "Velantro Crunch 01"},
        {"42", "42", "42", "42"},
        {"footswitch", "footswitch", "footswitch", "footswitch"},
    };
    for (const auto& r : rows) {
        const QString key = QString::fromUtf8(r.key);
        l10n.setCurrentLocale("zh", "CN");
        EXPECT_EQ(l10n.tr(key), QString::fromUtf8(r.zh)) << r.key;
        l10n.setCurrentLocale("en", "US");
        EXPECT_EQ(l10n.tr(key), QString::fromUtf8(r.en)) << r.key;
        l10n.setCurrentLocale("ja", "JP");
        EXPECT_EQ(l10n.tr(key), QString::fromUtf8(r.ja)) << r.key;
    }
}

TEST_F(Localizations, LookupFollowsLanguageThenFallback)
{
    // The table of the same language is used whatever the country, so zh with TW reads the zh_CN
    // rows. Then comes English, then the key itself: "Rock" in Chinese ends at the English row,
    // while "Search" in French passes English, which has no row for it, and returns as the key.
    const struct {
        const char* language;
        const char* country;
        const char* key;
        const char* text;
    } cases[] = {
        {"zh", "", "Search", "搜索"},   // "updateLocale" sends the language alone
        {"zh", "TW", "Search", "搜索"}, // same language
        {"zh", "TW", "Rock", "Rock"},   // not in Chinese: English
        {"en", "GB", "Import Clone", "Import Clone"},
        {"en", "GB", "Cancel", "Cancel"},
        {"fr", "FR", "Cancel", "Cancel"},
        {"fr", "FR", "Search", "Search"},
        {"ja", "", "Cancel", "キャンセル"},
        {"", "", "Cancel", "Cancel"}, // no locale
        {"", "", "_en", "_en"},
    };
    for (const auto& c : cases) {
        l10n.setCurrentLocale(c.language, c.country);
        EXPECT_EQ(l10n.tr(QString::fromUtf8(c.key)), QString::fromUtf8(c.text))
            << c.language << "_" << c.country << " " << c.key;
    }
}

TEST_F(Localizations, LocaleChangeIsSignalledOnce)
{
    QSignalSpy changed(&l10n, &VXLocalizations::localeChanged);
    l10n.setCurrentLocale("en", "US"); // already current
    EXPECT_EQ(changed.count(), 0);
    // The first call changes the locale and signals; the second finds it already set and must stay
    // silent, which leaves the count at 1.
    l10n.setCurrentLocale("ja", "JP");
    l10n.setCurrentLocale("ja", "JP");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(l10n.currentLanguage(), "ja");
    EXPECT_EQ(l10n.currentCountry(), "JP");
}

TEST_F(Localizations, PerLanguagePictures)
{
    // The base has neither language suffix nor extension; both are added. The suffix is not the
    // language code: ja gives _jp and zh gives _cn. A language without a picture of its own, such
    // as de, gets the English one.
    const QString base = "assets/image/Connect/default_img_tips";
    const struct {
        const char* language;
        const char* country;
        const char* picture;
    } cases[] = {{"ja", "JP", "assets/image/Connect/default_img_tips_jp.png"},
                 {"zh", "CN", "assets/image/Connect/default_img_tips_cn.png"},
                 {"en", "US", "assets/image/Connect/default_img_tips_en.png"},
                 {"de", "DE", "assets/image/Connect/default_img_tips_en.png"}};
    for (const auto& c : cases) {
        l10n.setCurrentLocale(c.language, c.country);
        EXPECT_EQ(l10n.localizedPicture(base), c.picture);
    }
}

// English returns the key as the address, while Chinese and Japanese each have their own. With
// three links in three languages the set must hold nine addresses, and fewer would mean that two
// of them share one.
TEST_F(Localizations, WebLinksAreSettingsOnExampleDomains)
{
    QSet<QString> addresses;
    for (WebLink link : {WebLink::home, WebLink::manual, WebLink::feedback}) {
        const QString key = l10n.webLinkKey(link);
        l10n.setCurrentLocale("en", "US");
        EXPECT_EQ(l10n.webLink(link), key);
        addresses << key;
        for (const char* language : {"zh", "ja"}) {
            // The language alone has to be enough to find the address, as in the lookup cases with
            // an empty country.
            l10n.setCurrentLocale(language, "");
            const QString address = l10n.webLink(link);
            EXPECT_NE(address, key);
            addresses << address;
        }
    }
    EXPECT_EQ(addresses.size(), 9);
    // The pattern is tied to the start and its dots are escaped, so the whole host has to match up
    // to the first slash.
    for (const QString& a : addresses)
        EXPECT_TRUE(
            QRegularExpression("^https://www\\.example\\.(com|org|net)/").match(a).hasMatch())
            << a.toStdString();

    {
        // The scope ends this QSettings object, which writes its changes out, before the next
        // instance is built.
        QSettings settings;
        settings.setValue(VXLocalizations::webLinkSetting(WebLink::manual, "en_US"),
                          "https://manual.example.com/en");
        settings.setValue(VXLocalizations::webLinkSetting(WebLink::manual, "ja_JP"),
                          "https://manual.example.com/ja");
    }
    // A new instance is used because the keys themselves depend on the settings. The en_US value
    // becomes the key, and the ja_JP value is the address found under it.
    VXLocalizations configured;
    configured.setCurrentLocale("ja", "JP");
    EXPECT_EQ(configured.webLinkKey(WebLink::manual), "https://manual.example.com/en");
    EXPECT_EQ(configured.webLink(WebLink::manual), "https://manual.example.com/ja");
    // Stored settings outlast the test and even the process, so the group is removed. The checks
    // above are EXPECT and not ASSERT, which lets this line run after a failed comparison too.
    QSettings().remove("web_links");
}

TEST_F(Localizations, MuteWordFollowsTheLanguage)
{
    // For this code -61 is shown as the mute word and -60, one step up, as a plain level in dB.
    // The word comes from the current language, so it is a different string in Japanese and
    // Chinese.
    const QString code = "ValToStr_116";
    l10n.setCurrentLocale("ja", "JP");
    EXPECT_EQ(getControlsConversionValue(code, -61, -1, &l10n), "ミュート");
    // Reading the text back has to use the language it was shown in. "ミュート" gives -61 again, but
    // "Mute" is not the word in Japanese and holds no number, so it yields 0 and not the muted
    // value.
    EXPECT_EQ(getControlsConversionValueNumber(code, "ミュート", &l10n), -61);
    EXPECT_EQ(getControlsConversionValueNumber(code, "Mute", &l10n),
              0); // the English word in Japanese
    // A text with a number is read without its unit, so "-60dB" gives -60 in any language.
    EXPECT_EQ(getControlsConversionValueNumber(code, "-60dB", &l10n), -60);
    l10n.setCurrentLocale("zh", "CN");
    EXPECT_EQ(getControlsConversionValue(code, -61, -1, &l10n), "静音");
    EXPECT_EQ(getControlsConversionValue(code, -60, -1, &l10n), "-60dB");
}
