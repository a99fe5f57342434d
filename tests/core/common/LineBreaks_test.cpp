#include "core/common/l10n/LineBreaks.h"

#include <gtest/gtest.h>

using namespace velantro;

void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// The hinted text as a reader of the test sees it: "|" where a line may
// break between two characters of which one is not ASCII, "~" for a blank
// the line must not break at.
QString shownBreaks(const QString& hinted)
{
    QString shown;
    for (qsizetype i = 0; i < hinted.size(); ++i) {
        const QChar c = hinted[i];
        if (c == QChar(0x2060))
            continue;
        if (!shown.isEmpty() && hinted[i - 1] != QChar(0x2060) && !c.isSpace() &&
            !hinted[i - 1].isSpace() && (c.unicode() > 0x7F || hinted[i - 1].unicode() > 0x7F) &&
            !c.isLowSurrogate())
            shown.append(QLatin1Char('|'));
        shown.append(c == QChar(0x00A0) ? QChar(QLatin1Char('~')) : c);
    }
    return shown;
}

} // namespace

TEST(LineBreaks, breaksOnlyWhereAReaderExpectsThem)
{
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        // katakana words stay whole; a break before and after each
        {"キャビネット自動マッチング", "キャビネット|自動|マッチング"},
        // a question's inflection and its mark stay with their word
        {"保存しますか?", "保存しますか?"},
        {"Crunch Lead.namファイルエラーです。続行しますか?",
         "Crunch Lead.nam|ファイルエラー|です。|続行しますか?"},
        // a kanji after kana starts a word; a kanji keeps the kana it inflects
        {"プリセットをエクスポートしています。しばらくお待ちください...",
         "プリセット|を|エクスポート|しています。|しばらくお待ちください..."},
        {"名前を付けて保存", "名前を|付けて|保存"},
        // a slash binds both sides; blanks still break
        {"グローバルテンポ オン/オフ", "グローバルテンポ オン/オフ"},
        // the last line never holds one letter: "(L)" stays with its word
        {"キャビネットなしモード(L)", "キャビネット|なし|モード(L)"},
        {"録音モード(L)", "録音|モード(L)"},
        // a number stays with what it counts
        {"外部フットスイッチ1 タップ", "外部|フットスイッチ1 タップ"},
        // Chinese breaks between any two ideographs, but never before the last
        {"无箱体模式(L)", "无|箱|体|模|式(L)"},
        {"自动匹配箱体", "自|动|匹|配|箱体"},
        {"全局速度开/关", "全|局|速|度|开/关"},
        // a blank before a single last letter does not break
        {"前のドラム A", "前の|ドラム~A"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QString hinted = withLineBreakHints(text);
        EXPECT_EQ(shownBreaks(hinted), QString::fromUtf8(c.shown)) << c.text;
        EXPECT_EQ(withoutLineBreakHints(hinted), text) << c.text;
    }
}

TEST(LineBreaks, latinTextBreaksAtItsBlanksButNotAtASlash)
{
    const QChar joiner(0x2060);
    const struct {
        QString text;
        QString hinted;
    } cases[] = {
        {"Max. 16 characters", "Max. 16 characters"},
        {"", ""},
        {"A", "A"},
        {"Global Tempo ON/OFF", QString("Global Tempo ON") + joiner + "/" + joiner + "OFF"},
        {"Preset A", QString("Preset") + QChar(0x00A0) + "A"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(withLineBreakHints(c.text), c.hinted);
        EXPECT_EQ(withoutLineBreakHints(withLineBreakHints(c.text)), c.text);
    }
}
