#include "common.h"

namespace velantro {

QString getPresetNumberWithIndex(int index)
{
    // Four presets make a bank: index 7 gives bank 7 / 4 + 1 = 2 and letter 7 & 3 = 3, so "02-D".
    // The index must not be negative, since division and mask agree only from 0 up.
    const int bank = index / 4 + 1;
    const QChar letter(char16_t(u'A' + (index & 3)));
    return QStringLiteral("%1-").arg(bank, 2, 10, QLatin1Char('0')) + letter;
}

QList<quint32> getProgressColor(const QString& moduleType)
{
    struct Row {
        std::initializer_list<const char*> types;
        quint32 rgb; // the full-opacity colour without its alpha
    };
    static const Row rows[] = {
        {{"AMP"}, 0x4DE1FF},
        {{"IR", "CAB"}, 0xFFF04D},
        {{"EQ"}, 0x4DFF79},
        {{"DRV"}, 0xFF524D},
        {{"DYN"}, 0x4DF0FF},
        {{"FREQ"}, 0x79FF4C},
        {{"RVB"}, 0x4DFFDB},
        {{"FX LOOP", "FX SND", "FX RTN", "FXLOOP", "FXSND", "FXRTN"}, 0xC2EDF2},
        {{"VOL"}, 0xF64DFF},
        {{"MOD"}, 0x4D79FF},
        {{"WAH"}, 0xFF4C91},
        {{"DLY"}, 0x6A4DFF},
        {{"CLONE"}, 0xFF8533},
    };
    for (const Row& row : rows) {
        for (const char* type : row.types) {
            // The alpha byte is added here: "CAB" yields 0x80FFF04D and 0xFFFFF04D.
            if (moduleType == QLatin1String(type))
                return {0x80000000u | row.rgb, 0xFF000000u | row.rgb};
        }
    }
    return {0xFFFFCC80u, 0xFFFFE0B2u, 0xFFFFB74Du};
}

QString getFsFuncNameWithValue(int code)
{
    for (const FsFunction& f : kFSMapFunc) {
        if (f.code == code)
            return QString::fromLatin1(f.name);
    }
    // This text is no function name, so passing it to getFsValueWithName gives -2, not the code
    // that was asked for.
    return QStringLiteral("error");
}

int getFsValueWithName(const QString& name)
{
    for (const FsFunction& f : kFSMapFunc) {
        if (name == QLatin1String(f.name))
            return f.code;
    }
    return -2;
}

const QStringList& styleNameList()
{
    static const QStringList styles = {"Rock", "Metal",  "Pop",  "Blues", "Country",
                                       "Jazz", "Fusion", "Folk", "Funk",  "Acoustic"};
    return styles;
}

QString breakWord(const QString& text)
{
    // Twice the length is enough: a single unit becomes two, a surrogate pair three. The last
    // character gets a break mark too, so the result is for display and no longer equals the
    // original text.
    QString out;
    out.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            out += text[++i];
        out += QChar(0x200B);
    }
    return out;
}

} // namespace velantro
