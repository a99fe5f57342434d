/*
 * Holds the tables that tell how each conversion code treats a value, and merges them into one
 * hash keyed by the code's text. The first lookup builds that hash through tables(); findCode and
 * optionList read it, while optionListCodes returns the list codes gathered during the build. A
 * number may stand in one table only, because the hash keeps a single row for each code.
 */
#include "ConversionCodes.h"

#include <QHash>

#include <initializer_list>

namespace velantro::conversion {

namespace {

// One unit text and the numbers of the codes that share it. The initializer_list only refers to
// its array, which lives as long as the row here because the table is a namespace-scope variable;
// a row returned from a function would be left with a dangling list.
struct UnitRow {
    const char16_t* unit;
    std::initializer_list<int> codes;
};

// The unit follows the number directly, so " cents" carries its own blank.
const UnitRow kUnits[] = {
    {u"ms", {25, 40, 63, 64, 65, 66, 115, 130, 136, 150}},
    {u"%", {30, 163}},
    {u"°", {164, 165}},
    {u"Hz", {32, 33, 34, 35, 72, 78, 105, 106, 107, 108, 137, 142, 144, 147, 156}},
    {u"dB", {39, 57, 58, 61, 62, 70, 101, 126, 140, 167}},
    {u" cents", {88}},
};

// Marker words and the ms/s pair are handled by number in vx_functions.cpp.
constexpr int kSpecials[] = {22, 23, 152, 43, 47, 59, 60, 116, 117, 191};
// Reads "1.5s" and "250ms" like 191, but its values show as plain numbers.
constexpr int kReadOnlySpecials[] = {207};

struct TaperRow {
    int code;
    Taper taper;
};

// Fields after the code are k, top, off, range and wholeHz. Value 0 gives off and value top gives
// off + range, so 208 runs from 0.1 to 10.0 and 209 from 20Hz to 20000Hz. Between them the curve
// is exponential: 208 at 50 gives about 0.998, shown as 1.0, far below the linear middle.
const TaperRow kTapers[] = {
    {208, {0.0461, 100, 0.1, 9.9, false}}, {209, {0.0044, 1000, 20, 19980, true}},
    {210, {0.003, 1000, 20, 980, true}},   {211, {0.0251, 100, 2000, 18000, true}},
    {212, {0.0416, 100, 1, 63, false}},
};

// An entry's position is its value, so order matters: in code 36, "None" is 0 and "Both" is 3.
// Inserting a word in the middle shifts the meaning of each one after it.
struct ListRow {
    int code; // -1: "0x99999999"
    std::initializer_list<const char16_t*> entries;
};

// The row order is also the order in which optionListCodes reports these codes.
const ListRow kLists[] = {
    {0, {u"Off", u"On"}},
    {1, {u"Clean", u"Fat", u"Tweed"}},
    {2, {u"Normal", u"Bold"}},
    {3, {u"Mid Gain", u"Harmony"}},
    {4, {u"Cool", u"Hot"}},
    {5, {u"V1", u"V2"}},
    {6, {u"I", u"II", u"III"}},
    {7, {u"Old", u"New"}},
    {8, {u"L", u"H"}},
    {9, {u"L", u"M", u"T"}},
    {10, {u"Rock", u"Jazz"}},
    {11, {u"Edge", u"Crunch"}},
    {12, {u"Normal", u"Thick"}},
    {13, {u"Rough", u"Smooth"}},
    {14, {u"Open", u"Focused"}},
    {15, {u"Mark IIC+", u"Mark IV", u"Extreme"}},
    {16, {u"220Hz", u"450Hz", u"800Hz", u"1.6kHz", u"3kHz"}},
    {18, {u"Triode", u"Pentode"}},
    {24,
     {u"Dyn 57", u"Dyn 421", u"Rib 121", u"Rib 160", u"Con 87", u"Con 414", u"Mix 1", u"Mix 2",
      u"Mix 3", u"Mix 4"}},
    {27, {u"Delay", u"Chorus"}},
    {31, {u"Past", u"Present", u"Future"}},
    {36, {u"None", u"Left", u"Right", u"Both"}},
    {37, {u"Off", u"100Hz", u"200Hz", u"400Hz"}},
    {38, {u"33kHz", u"8kHz", u"4kHz", u"2kHz"}},
    {41, {u"Crunch", u"Lead"}},
    {42, {u"LP", u"HP"}},
    {44, {u"CompCut", u"FM", u"Vintage"}},
    {45, {u"Standard", u"MOSFET"}},
    {48, {u"Off", u"Clean", u"OD", u"Dist"}},
    {49, {u"Natural", u"Modern", u"Vintage"}},
    {50, {u"Vintage", u"Modern"}},
    {52, {u"Cut", u"Boost", u"Flat"}},
    {53, {u"Raw", u"Thin", u"Fat"}},
    {54, {u"I", u"II"}},
    {55, {u"Comp", u"Limit"}},
    {69, {u"Standard", u"Jumbo", u"Enhanced", u"Piezo"}},
    {73, {u"Guitar", u"Bass"}},
    {74, {u"LP", u"BP", u"HP", u"Mix"}},
    {75, {u"Up", u"Down"}},
    {76, {u"Sine", u"Triangle", u"Square", u"Saw", u"Ramp", u"Random"}},
    {77, {u"0°", u"45°", u"90°", u"135°", u"180°"}},
    {79, {u"A", u"I", u"E", u"O", u"U", u"Random"}},
    {81, {u"Normal", u"High"}},
    {82, {u"Slow", u"Fast"}},
    {87, {u"Mono", u"Poly"}},
    {90, {u"C", u"C#", u"D", u"D#", u"E", u"F", u"F#", u"G", u"G#", u"A", u"A#", u"B"}},
    {91, {u"Major", u"Minor"}},
    {92,
     {u"-Oct", u"-7th", u"-6th", u"-5th", u"-4th", u"-3rd", u"-2nd", u"+2nd", u"+3rd", u"+4th",
      u"+5th", u"+6th", u"+7th", u"+Oct"}},
    {95, {u"Line", u"Exp"}},
    {96, {u"1930s Carbon", u"1930s Dynamic", u"1940s Dynamic"}},
    {97, {u"50Hz", u"100Hz", u"200Hz", u"300Hz", u"400Hz"}},
    {98, {u"Shelf", u"Bell"}},
    {99, {u"400Hz", u"800Hz", u"1.5kHz", u"3kHz", u"5kHz"}},
    {100, {u"5kHz", u"7kHz", u"10kHz", u"12.5kHz", u"15kHz"}},
    {103, {u"3kHz", u"4kHz", u"5kHz", u"8kHz", u"10kHz", u"12kHz"}},
    {109,
     {u"Off", u"Dyn57", u"Dyn58", u"Dyn421", u"Dyn16", u"Dyn112", u"Dyn609", u"ConU67", u"Con87A",
      u"Con U87", u"Rib 121"}},
    {111, {u"Mono", u"Stereo"}},
    {112, {u"Chorus", u"Vibrato"}},
    {113, {u"Sine", u"Triangle", u"Square", u"Sawtooth"}},
    {114, {u"F1", u"F2"}},
    {119, {u"Neutral", u"Aggressive", u"Classic"}},
    {120, {u"Shallow", u"Deep"}},
    {123, {u"Warm", u"Sharp"}},
    {127, {u"1", u"2", u"3", u"4"}},
    {128, {u"LP", u"BP", u"HP"}},
    {129, {u"Normal", u"Scoop", u"Edge"}},
    {133, {u"-2 Oct", u"-1 Oct", u"+1 Oct", u"+2 Oct", u"+/-1Oct", u"+/-2Oct"}},
    {139, {u"6L6", u"EL34", u"EL84", u"6V6", u"KT66", u"KT88", u"6550"}},
    {141, {u"Lo Cut", u"Lo Shelf", u"Peak"}},
    {143, {u"Lo Shelf", u"Peak"}},
    {145, {u"Hi Shelf", u"Peak"}},
    {146, {u"Hi Cut", u"Hi Shelf", u"Peak"}},
    {148, {u"Mono (L)", u"Mono (R)", u"Stereo"}},
    {149, {u"1", u"2", u"3", u"4", u"5"}},
    {151, {u"Line", u"Exp", u"Log"}},
    {153, {u"Dyn 421", u"Rib 160", u"Con 87", u"Mix"}},
    {154,
     {u"Input L", u"Input R", u"FX RTN L", u"FX RTN R", u"Prev FX", u"USB Out 3", u"USB Out 4",
      u"USB Out 5", u"USB Out 6", u"USB Out 7", u"USB Out 8"}},
    {155,
     {u"Major", u"Minor", u"H. Minor", u"Dorian", u"Phrygian", u"Lydian", u"Mixolydian",
      u"Locrian"}},
    {157, {u"Center", u"Near Center", u"Cap Edge", u"Cone", u"Near Edge", u"Edge"}},
    {166, {u"Normal", u"Invert"}},
    {168, {u"5751", u"12AT7", u"12AU7", u"12AX7A", u"12AX7B"}},
    {169, {u"5881", u"6550", u"6V6", u"6L6GC", u"EL34", u"EL84", u"KT66", u"KT77", u"KT88"}},
    {173, {u"-Oct",      u"-11", u"-10", u"-9", u"-8",        u"-7",         u"-6",   u"-5",
           u"-4",        u"-3",  u"-2",  u"-1", u"-50 cents", u"-20 cents",  u"0",    u"+20 cents",
           u"+50 cents", u"1",   u"2",   u"3",  u"4",         u"5",          u"6",    u"7",
           u"8",         u"9",   u"10",  u"11", u"+Oct",      u"+Oct & 5th", u"+2Oct"}},
    {174, {u"Glitch", u"1/4", u"1/8D", u"1/8"}},
    {175, {u"Short", u"Medium", u"Long"}},
    {176, {u"A", u"B", u"C", u"D", u"Transparent"}},
    {185, {u"None", u"C", u"C#", u"D", u"D#", u"E", u"F", u"F#", u"G", u"G#", u"A", u"A#", u"B"}},
    {186, {u"Major", u"Minor", u"Dorian", u"Phrygian", u"Lydian", u"Mixolydian", u"Locrian"}},
    // Tempo divisions of a knob in tempo-sync mode.
    {-1,
     {u"1/1", u"1/2", u"1/2D", u"1/2T", u"1/4", u"1/4D", u"1/4T", u"1/8", u"1/8D", u"1/8T",
      u"1/16"}},
};

// The value read back is the entry's index plus offset. Code 204 has offset -7, so "-Oct" at index
// 0 reads as -7, "uni" at index 7 as 0 and "+Oct" at index 14 as 7; code 201 counts from 1.
struct ReadOnlyListRow {
    int code;
    int offset;
    std::initializer_list<const char16_t*> entries;
};

// Words accepted when typed; 203 is generated below.
const ReadOnlyListRow kReadOnlyLists[] = {
    {192, 0, {u"Manual", u"VocalFollow", u"InstFollow", u"MidiFollow"}},
    {201, 1, {u"Scale", u"Shift", u"FixNote"}},
    {202, 0, {u"Off", u"Scale", u"Fixed"}},
    {204,
     -7,
     {u"-Oct", u"-7th", u"-6th", u"-5th", u"-4th", u"-3rd", u"-2nd", u"uni", u"+2nd", u"+3rd",
      u"+4th", u"+5th", u"+6th", u"+7th", u"+Oct"}},
    {205, 0, {u"Major", u"Minor", u"Melodic Minor", u"Pentatonic", u"Blues", u"Chromatic"}},
    {206, 0, {u"4kHz", u"5kHz", u"6kHz", u"7kHz", u"8kHz", u"9kHz", u"10kHz"}},
    {213, 0, {u"1/1", u"1/2", u"1/4", u"1/8", u"1/16", u"1/32"}},
    {214,
     0,
     {u"Square", u"Saw", u"Erhu", u"Suona", u"Bassoon", u"Clarinet", u"Double Bass", u"Flute",
      u"Horn", u"Thrombone", u"Tuba", u"Hulusi", u"Mosquito", u"Xiao"}},
    {215, 0, {u"Trumpet", u"Sax", u"Harmonica", u"Clarinet", u"Flute", u"QuDi", u"SuoNa"}},
    {216, 0, {u"4", u"8", u"12", u"20"}},
};

// "C2" to "C6"; with the offset -24 "C4" reads back as 0.
QStringList noteNames()
{
    static const char16_t* const names[] = {u"C",  u"C#", u"D",  u"D#", u"E",  u"F",
                                            u"F#", u"G",  u"G#", u"A",  u"A#", u"B"};
    QStringList out;
    // Four octaves of twelve give 48 names, and the lone "C6" makes 49. "C4" therefore sits at
    // index 24, and with the offset -24 the list covers -24 to 24.
    for (int octave = 2; octave <= 5; ++octave) {
        for (const char16_t* name : names)
            out << QString::fromUtf16(name) + QString::number(octave);
    }
    out << QStringLiteral("C6");
    return out;
}

QString codeText(int number)
{
    // Any negative number maps to this one text, so -1 is the only negative row the tables can
    // hold. Others are padded to three digits: 7 becomes "ValToStr_007".
    if (number < 0)
        return QStringLiteral("0x99999999");
    return QStringLiteral("ValToStr_%1").arg(number, 3, 10, QLatin1Char('0'));
}

QStringList toList(std::initializer_list<const char16_t*> entries)
{
    QStringList out;
    for (const char16_t* e : entries)
        out << QString::fromUtf16(e);
    return out;
}

// The lookup built from all rows. The list codes are kept apart because a QHash has no dependable
// order, and optionListCodes promises table order.
struct Tables {
    QHash<QString, CodeInfo> byCode;
    QStringList listCodes;

    void add(int number, CodeInfo info)
    {
        info.number = number;
        const QString code = codeText(number);
        // Checked in debug builds only. Without the check, a repeated number would replace the
        // earlier row in the hash, and a repeated list code would appear twice in listCodes.
        Q_ASSERT(!byCode.contains(code)); // no code under two kinds
        if (info.kind == Kind::List)
            listCodes << code;
        byCode.insert(code, std::move(info));
    }

    Tables()
    {
        for (const UnitRow& row : kUnits) {
            for (int number : row.codes) {
                CodeInfo info;
                info.kind = Kind::Unit;
                info.unit = QString::fromUtf16(row.unit);
                add(number, std::move(info));
            }
        }
        // These rows carry no unit, taper or list; the kind and the number set by add() are all
        // that a reader gets.
        for (int number : kSpecials) {
            CodeInfo info;
            info.kind = Kind::Special;
            add(number, std::move(info));
        }
        for (int number : kReadOnlySpecials) {
            CodeInfo info;
            info.kind = Kind::Special;
            info.readOnly = true;
            add(number, std::move(info));
        }
        for (const TaperRow& row : kTapers) {
            CodeInfo info;
            info.kind = Kind::Taper;
            // Points into kTapers instead of copying, so that table has to outlive the hash.
            info.taper = &row.taper;
            add(row.code, std::move(info));
        }
        for (const ListRow& row : kLists) {
            CodeInfo info;
            info.kind = Kind::List;
            info.entries = toList(row.entries);
            add(row.code, std::move(info));
        }
        for (const ReadOnlyListRow& row : kReadOnlyLists) {
            // 203 goes in just before 204, which keeps the reported codes in ascending order here:
            // 202, 203, 204. It depends on the 204 row: without that row, 203 would not be
            // registered at all.
            if (row.code == 204) {
                CodeInfo notes;
                notes.kind = Kind::List;
                notes.entries = noteNames();
                notes.offset = -24;
                notes.readOnly = true;
                add(203, std::move(notes));
            }
            CodeInfo info;
            info.kind = Kind::List;
            info.entries = toList(row.entries);
            info.offset = row.offset;
            info.readOnly = true;
            add(row.code, std::move(info));
        }
    }
};

const Tables& tables()
{
    // Built once on first use and never changed afterwards, so pointers from findCode stay valid
    // until the program's static objects are destroyed.
    static const Tables t;
    return t;
}

} // namespace

// The text has to match codeText exactly: "ValToStr_7" finds nothing, "ValToStr_007" finds the
// row.
const CodeInfo* findCode(const QString& code)
{
    const auto& byCode = tables().byCode;
    auto it = byCode.constFind(code);
    return it == byCode.constEnd() ? nullptr : &it.value();
}

// Rows of kLists come first, ending with "0x99999999", then the reading-only ones.
QStringList optionListCodes()
{
    return tables().listCodes;
}

QStringList optionList(const QString& code)
{
    const CodeInfo* info = findCode(code);
    // An unknown code and a known one of another kind both give an empty list; findCode tells them
    // apart.
    return info && info->kind == Kind::List ? info->entries : QStringList();
}

} // namespace velantro::conversion
