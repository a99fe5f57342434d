#include "LineBreaks.h"

#include <QList>

namespace velantro {

namespace {

constexpr QChar kJoiner(0x2060);

enum class Kind { Space, Katakana, Hiragana, Ideograph, Opening, Closing, Digit, Symbol, Other };

bool in(char32_t c, char32_t first, char32_t last)
{
    return c >= first && c <= last;
}

Kind kindOf(char32_t c)
{
    if (QChar::isSpace(c))
        return Kind::Space;
    if (in(c, 0x30A0, 0x30FA) || in(c, 0x30FC, 0x30FF) || in(c, 0x31F0, 0x31FF) ||
        in(c, 0xFF66, 0xFF9F))
        return Kind::Katakana;
    if (in(c, 0x3040, 0x309F))
        return Kind::Hiragana;
    if (in(c, 0x3400, 0x4DBF) || in(c, 0x4E00, 0x9FFF) || in(c, 0xF900, 0xFAFF) ||
        in(c, 0x20000, 0x3FFFF) || c == 0x3005)
        return Kind::Ideograph;
    static const QString opening = QStringLiteral("([{（「『【〈《〔｛“‘");
    static const QString closing =
        QStringLiteral(")]}.,!?:;%、。，．！？：；）」』】〉》〕｝”’…・");
    if (c < 0x10000 && opening.contains(QChar(char16_t(c))))
        return Kind::Opening;
    if (c < 0x10000 && closing.contains(QChar(char16_t(c))))
        return Kind::Closing;
    if (QChar::isDigit(c))
        return Kind::Digit;
    if (QChar::isLetter(c))
        return Kind::Other;
    return Kind::Symbol;
}

bool isCjk(Kind k)
{
    return k == Kind::Katakana || k == Kind::Hiragana || k == Kind::Ideograph;
}

bool isLetterLike(Kind k)
{
    return isCjk(k) || k == Kind::Digit || k == Kind::Other;
}

// Whether a line may end after a character of kind `a` and start with one of
// kind `b` (neither a blank); `honorific`: `a` is the polite prefix お or ご,
// which belongs to the word after it.
bool mayBreak(Kind a, Kind b, bool chinese, bool honorific)
{
    if (b == Kind::Closing || a == Kind::Opening)
        return false;
    if (a == Kind::Symbol || b == Kind::Symbol || a == Kind::Digit || b == Kind::Digit)
        return false;
    if (a == Kind::Closing)
        return true;
    if (a == Kind::Katakana || b == Kind::Katakana)
        return a != b;
    if (a == Kind::Hiragana)
        return b != Kind::Hiragana && !honorific;
    if (a == Kind::Ideograph)
        return b == Kind::Ideograph ? chinese : b != Kind::Hiragana;
    // a is a Latin letter: a break before Chinese or Japanese text.
    return isCjk(b) || b == Kind::Opening;
}

} // namespace

QString withLineBreakHints(const QString& text)
{
    const QList<uint> chars = text.toUcs4();
    QList<Kind> kinds;
    kinds.reserve(chars.size());
    bool anyCjk = false;
    bool anyKana = false;
    for (const uint c : chars) {
        kinds.append(kindOf(c));
        anyCjk = anyCjk || isCjk(kinds.back());
        anyKana = anyKana || kinds.back() == Kind::Katakana || kinds.back() == Kind::Hiragana;
    }
    const qsizetype n = chars.size();
    // breakBefore[i]: a line may start at chars[i].
    QList<bool> breakBefore(n, false);
    for (qsizetype i = 1; i < n; ++i) {
        if (kinds[i] == Kind::Space)
            continue;
        const bool honorific = chars[i - 1] == U'お' || chars[i - 1] == U'ご';
        breakBefore[i] =
            kinds[i - 1] == Kind::Space || mayBreak(kinds[i - 1], kinds[i], !anyKana, honorific);
    }
    // No last line of a single letter: drop the last breaks until the text
    // after the last one holds at least two.
    for (qsizetype i = n - 1; i > 0; --i) {
        if (!breakBefore[i])
            continue;
        int letters = 0;
        for (qsizetype j = i; j < n; ++j)
            letters += isLetterLike(kinds[j]) ? 1 : 0;
        if (letters >= 2)
            break;
        breakBefore[i] = false;
    }
    QString out;
    out.reserve(text.size() * 2);
    for (qsizetype i = 0; i < n; ++i) {
        // Latin text breaks where it always does, except at a slash.
        const bool slash = i > 0 && (chars[i] == U'/' || chars[i - 1] == U'/');
        if (i > 0 && kinds[i] != Kind::Space && kinds[i - 1] != Kind::Space && !breakBefore[i] &&
            (slash || (anyCjk && kinds[i] != Kind::Other && kinds[i - 1] != Kind::Other) ||
             (anyCjk && (isCjk(kinds[i]) || isCjk(kinds[i - 1])))))
            out.append(kJoiner);
        if (kinds[i] == Kind::Space && i + 1 < n && !breakBefore[i + 1] && chars[i] == U' ')
            out.append(QChar(0x00A0)); // a blank the line must not break at
        else
            out.append(QString::fromUcs4(reinterpret_cast<const char32_t*>(&chars[i]), 1));
    }
    return out;
}

QString withColon(const QString& language, QString label)
{
    while (!label.isEmpty() && (label.back().isSpace() || label.back() == QLatin1Char(':') ||
                                label.back() == QChar(0xFF1A)))
        label.chop(1);
    const bool cjk = language == QLatin1String("zh") || language == QLatin1String("ja");
    return label + (cjk ? QStringLiteral("：") : QStringLiteral(": "));
}

QString withoutLineBreakHints(QString text)
{
    text.remove(kJoiner);
    text.replace(QChar(0x00A0), QLatin1Char(' '));
    return text;
}

} // namespace velantro
