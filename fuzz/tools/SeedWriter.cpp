// Writes the seed inputs of the fuzz targets into <folder>/<target>/seed_*.
// Run by hand after an input layout changes; the seeds are kept in the tree.
// Inputs a fuzzer found are kept beside them as finding_* and never rewritten.
#include "PresetBlockBuilder.h"
#include "core/common/ConversionCodes.h"
#include "core/common/vx_functions.h"
#include "core/model/GlobalDataStruct.h"
#include "core/model/PresetFixtures.h"
#include "core/model/StrictJson.h"
#include "core/model/VXGlobalEQModel.h"
#include "core/model/VXModelPreset.h"
#include "core/multi_window/WindowKey.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <cstdio>
#include <cstring>

using namespace velantro;
namespace b = velantro::builder;
using velantro::test::fullPreset;
using velantro::test::qbytes;

namespace {

// The corpus folder from the command line. main sets it before the first writer runs, and write()
// builds every path from it.
QString g_root;

// Builds the selector, mode and flag bytes that stand before the data in most inputs. Each number
// becomes exactly one byte, so a value above 255 loses its high bits and must be split by the
// caller.
QByteArray prefixed(std::initializer_list<int> head, const QByteArray& tail = {})
{
    QByteArray out;
    for (int v : head)
        out.append(static_cast<char>(v));
    return out + tail;
}

// Replaces the seed of that name and creates the target's folder when needed, so write("eq_json",
// "default", ...) ends up in <root>/eq_json/seed_default. Any failure ends the program with status
// 1, so a run that finishes has not skipped a seed it failed to open.
void write(const char* target, const char* name, const QByteArray& content)
{
    QDir().mkpath(g_root + QLatin1Char('/') + QLatin1String(target));
    QFile file(
        QStringLiteral("%1/%2/seed_%3").arg(g_root, QLatin1String(target), QLatin1String(name)));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
        std::fprintf(stderr, "cannot write %s/%s\n", target, name);
        std::exit(1);
    }
}

// The leading byte is the target's mode: 0 parses a whole block sequence, 1 goes through fromData
// and 2 to 10 call one block reader.
void presetData()
{
    const b::PresetData full = fullPreset();
    const QByteArray whole = qbytes(b::buildPreset(full));
    write("preset_data", "full", prefixed({0}, whole));
    write("preset_data", "default", prefixed({0}, qbytes(b::buildPreset(b::PresetData{}))));
    write("preset_data", "from_data", prefixed({1}, whole));
    // Cutting at half the length leaves the sequence unfinished while its first blocks are still
    // well formed.
    write("preset_data", "truncated", prefixed({0}, whole.left(whole.size() / 2)));
    write("preset_data", "unknown_kind", prefixed({0}, whole + qbytes(b::block(12, {1, 2, 3, 4}))));
    // Sets every tag bit outside the kind byte, so the block keeps its kind while the rest of the
    // tag is filled with ones.
    write("preset_data", "tag_bits",
          prefixed({0}, qbytes(b::block(b::kInfoBlock, b::infoPayload(full), 0xFF00FFFF))));
    // Only the counts differ from a default preset. The builder cuts or pads each list to them, so
    // the blocks stay consistent with the counts block in front.
    b::PresetData small;
    small.counts = {2, 1, 3, 1, 2, 4};
    write("preset_data", "small_counts", prefixed({0}, qbytes(b::buildPreset(small))));
    // The mode numbers must follow the switch in the target's readOne(). The payloads carry no
    // block header, because those readers are handed the inside of a block.
    const struct {
        const char* name;
        int mode;
        b::Bytes payload;
    } blocks[] = {
        {"info", 2, b::infoPayload(full)},
        {"knobs", 3, b::valuesPayload(full)},
        {"footswitches", 4, b::footswitchPayload(full)},
        {"chain", 5, b::chainPayload(full)},
        {"pushed_chain", 6, b::pushedChainPayload(full, 4)},
        {"quick_knobs", 7, b::quickKnobPayload(full)},
        {"expression", 8, b::expressionPayload(full)},
        {"ctrl", 9, b::ctrlPayload(full)},
        {"version", 10, b::versionPayload(full)},
    };
    for (const auto& block : blocks)
        write("preset_data", block.name, prefixed({block.mode}, qbytes(block.payload)));
    // The pushed chain against counts of its own (mode 6 with the counts flag).
    write("preset_data", "pushed_chain_counts",
          prefixed({0x80 + 6, 7, 3, 3, 5, 1, 16}, qbytes(b::pushedChainPayload(small, 2))));
}

// ".prst" text: Base64 of a JSON array of the zlib-compressed block data.
QByteArray prstText(const QByteArray& blocks)
{
    const QByteArray compressed = qCompress(blocks, 9).mid(4); // qCompress prefixes the length
    QJsonArray array;
    // The step through quint8 matters where char is signed: the byte 0x9C must be written as 156,
    // not as -100.
    for (const char c : compressed)
        array.append(static_cast<int>(static_cast<quint8>(c)));
    return QJsonDocument(array).toJson(QJsonDocument::Compact).toBase64();
}

// Lays out the magic, then fields of 4, 1, 4 and 2 bytes, which makes 15 bytes in front of the
// content. Format 256 adds two checksum bytes, so its content starts at byte 17 instead.
QByteArray oldForm(int userIr, int format, const QByteArray& content)
{
    QByteArray out("TSRP");
    b::Bytes head;
    b::appendInt(head, 1, 4);
    b::appendInt(head, userIr, 1);
    b::appendInt(head, 0, 4);
    b::appendInt(head, format, 2);
    out += qbytes(head);
    if (format == 256) {
        // The sum of the content bytes wraps at 256 and is stored as two bytes, high half first.
        // For 64 bytes of 0x11 the sum is 1088, which wraps to 0x40 and is written as 4 and 0.
        quint8 sum = 0;
        for (const char c : content)
            sum = static_cast<quint8>(sum + static_cast<quint8>(c));
        out.append(static_cast<char>(sum >> 4));
        out.append(static_cast<char>(sum & 0x0F));
    }
    return out + content;
}

// The first byte picks the check: 0 for the old form, 1 for text decoding, 2 for the whole file
// check, which gets one file of each form.
void presetFile()
{
    const QByteArray whole = qbytes(b::buildPreset(fullPreset()));
    write("preset_file", "old_checksum", prefixed({0}, oldForm(0, 256, whole)));
    write("preset_file", "old_user_ir", prefixed({0}, oldForm(1, 256, QByteArray(64, '\x11'))));
    write("preset_file", "old_no_checksum", prefixed({0}, oldForm(0, 1, whole)));
    write("preset_file", "text", prefixed({1}, prstText(whole)));
    // Padded Base64 has a length divisible by four, so dropping one character always breaks that.
    write("preset_file", "text_unpadded", prefixed({1}, prstText(whole).chopped(1)));
    write("preset_file", "check_current", prefixed({2}, prstText(whole)));
    write("preset_file", "check_old", prefixed({2}, oldForm(0, 256, whole)));
    // The Base64, JSON and compression layers are all valid here, so the bad data is only met once
    // the blocks themselves are parsed.
    write("preset_file", "check_not_blocks",
          prefixed({2}, prstText(QByteArray("not preset data"))));
}

// This target takes its whole input as text, so these seeds have no mode byte.
void presetJson()
{
    VXModelPreset preset;
    preset.readData(qbytes(b::buildPreset(fullPreset())));
    write("preset_json", "full", preset.toJson().toUtf8());
    write("preset_json", "never_filled", VXModelPreset().toJson().toUtf8());
    // Well-formed JSON with a fraction in a list and null for a record, so it gets past the syntax
    // and tests the type checks.
    write("preset_json", "wrong_type", QByteArray(R"({"qKnob":{"qKnobObject":[1.5]},"fs":null})"));
}

void valueText()
{
    // One code of each kind, the tempo code, and a code no row names.
    const struct {
        const char* name;
        int number; // -1: "0x99999999"
        const char* text;
        double value;
    } cases[] = {
        {"unit_ms", 25, "250ms", 250},     {"unit_db", 39, "-12.5dB", -12.5},
        {"marker", 22, "Off", 0.09},       {"seconds", 191, "1.5s", 1.5},
        {"taper", 209, "440Hz", 300},      {"list", 1, "Tweed", 2},
        {"tempo", -1, "120", 120},         {"unknown", 999, "7", 7},
        {"read_only", 207, "250ms", 0.25},
    };
    // Every case gives two seeds: one reads its text (mode 0), the other shows its value (mode 1).
    for (const auto& c : cases) {
        QByteArray code;
        if (c.number < 0) {
            code = prefixed({0xFF});
        } else {
            // The code number is stored low byte first, so 999 becomes E7 03. The zero put in
            // front is the selector: any byte but 0xFF tells the target to read a number.
            code = prefixed({c.number & 0xFF, c.number >> 8});
            code.prepend('\0');
        }
        write("value_text", (std::string(c.name) + "_read").c_str(),
              code + prefixed({0}, QByteArray(c.text)));
        // The double is copied as its eight bytes in memory, so these seeds follow the byte order
        // of the machine that writes them.
        QByteArray real(8, '\0');
        std::memcpy(real.data(), &c.value, sizeof c.value);
        // The last byte is the precision, which the target reduces by % 32 - 1, so 2 asks for a
        // precision of 1.
        write("value_text", (std::string(c.name) + "_show").c_str(),
              code + prefixed({1}) + real + prefixed({2}));
    }
    // Selector 0, code number 0 in two bytes, then mode 2. That mode ignores the code, but its
    // bytes must be there because the target reads them first.
    write("value_text", "step", prefixed({0, 0, 0, 2}, QByteArray("0.05")));
}

// The widths must match the order in which the target reads the values back. A full receive list
// of seven takes 2 + 1 + 8 + 8 + 4 + 8 + 8 + 8 = 47 bytes before the reply. The target takes the
// length modulo 10, so a list may hold nine values at most.
QByteArray portList(std::initializer_list<qint64> values, const QByteArray& reply = {})
{
    // Layout of the port-message target: flags, length, kind (1), address (4), others (8).
    QByteArray out = prefixed({0, static_cast<int>(values.size())});
    int i = 0;
    for (qint64 v : values) {
        b::Bytes field;
        b::appendInt(field, v, i == 0 ? 1 : i == 3 ? 4 : 8);
        out += qbytes(field);
        ++i;
    }
    return out + reply;
}

void portMessage()
{
    const QByteArray whole = qbytes(b::buildPreset(fullPreset()));
    write("port_message", "state", portList({0, 0xdead, 1, 1}));
    // The fifth value is the pointer to the bytes. It is written as 0 because the target puts the
    // address of its own reply there. The sixth is the byte count, taken modulo the reply size +
    // 1: 4 % 5 stays 4, so the whole reply is delivered.
    write("port_message", "receive",
          portList({1, 0xdead, 1, 0x10000002, 0, 4, 0}, QByteArray("\x01\x02\x03\x04", 4)));
    write("port_message", "receive_preset",
          portList({1, 0xdead, 1, 0x10000001, 0, whole.size(), 0}, whole));
    write("port_message", "progress", portList({2, 0xdead, 1, 1, 50, 100, 0}));
    // With four values instead of seven the target fills in no pointer, so the list reaches the
    // hub just as written.
    write("port_message", "short_receive", portList({1, 0xdead, 1, 0x10}));
    QByteArray closed = portList({0, 0xdead, 1, 1});
    // Byte 0 holds the flags, and bit 0 makes the target post to an id 1000 above the open port.
    closed[0] = 1;
    write("port_message", "closed_port", closed);
}

void globalAndEq()
{
    write("global_json", "default", jsonText(GlobalDataStruct().toJson()).toUtf8());
    // Taking out the first member keeps the text valid JSON, so the reader has to notice the
    // missing record itself.
    Json missing = GlobalDataStruct().toJson();
    missing.erase(missing.begin());
    write("global_json", "missing_record", jsonText(missing).toUtf8());
    write("eq_json", "default", VXGlobalEQModel().toJson().toUtf8());
    write("eq_json", "integer_for_real",
          VXGlobalEQModel().toJson().replace(QStringLiteral(".0"), QString()).toUtf8());
}

// The shipped catalogue cut to its first two categories with two models each:
// every member kind, at a size the fuzzer can mutate quickly.
void catalogue()
{
    QFile file(QStringLiteral(":/assets/alg/alg_data.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "no shipped catalogue\n");
        std::exit(1);
    }
    // modules and models are references into root, so the cuts below change the document that is
    // written out. The category cut needs at least two entries, while the model lists are measured
    // first because their lengths may differ.
    Json root = parseJsonText(file.readAll());
    Json& modules = root["Modules"];
    modules.erase(modules.begin() + 2, modules.end());
    for (Json& module : modules) {
        Json& models = module["alg"];
        if (models.size() > 2)
            models.erase(models.begin() + 2, models.end());
    }
    write("catalogue", "two_categories", jsonText(root).toUtf8());
    // Changed in a copy made after the cut, so this seed differs from the previous one in a single
    // member: the first step of the first model.
    Json badStep = root;
    badStep["Modules"][0]["alg"][0]["widget"][0]["step"] = "0";
    write("catalogue", "zero_step", jsonText(badStep).toUtf8());
}

void analysisData()
{
    // Selector i < 20 picks the decoder's i-th address; 0xFF reads an address.
    const QByteArray whole = qbytes(b::buildPreset(fullPreset()));
    const QByteArray pattern = QByteArray::fromHex("0100000002000000030000000400000005000000");
    // The limit follows the size of the target's address table. A selector beyond that table would
    // make the target take the first four pattern bytes as the address.
    for (int i = 0; i < 20; ++i)
        write("analysis_data",
              QStringLiteral("address_%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1().constData(),
              prefixed({i}, pattern));
    write("analysis_data", "preset", prefixed({1}, whole));
    write("analysis_data", "other_address", prefixed({0xFF, 0x04, 0x00, 0x0A, 0x01}, pattern));
}

// One entry of the import-choice target: name, flags, content.
QByteArray chosenFile(const QByteArray& name, int flags = 0, const QByteArray& content = "RIFF")
{
    return prefixed({int(name.size())}, name) + prefixed({flags, int(content.size())}, content);
}

void importChoice()
{
    write("import_choice", "ir_two", prefixed({0}, chosenFile("Cab A.wav") + chosenFile("b.WAV")));
    write("import_choice", "clone_one", prefixed({1}, chosenFile("Crunch.nam", 0, "{}")));
    write("import_choice", "wrong_type", prefixed({1}, chosenFile("Crunch.wav")));
    write("import_choice", "bad_name", prefixed({0}, chosenFile("caf\xc3\xa9.wav")));
    write("import_choice", "folder", prefixed({1}, chosenFile("a.nam", 2)));
    write("import_choice", "missing", prefixed({0}, chosenFile("a.wav", 1)));
    QByteArray many = prefixed({1});
    for (int i = 0; i < 11; ++i)
        many += chosenFile(QByteArray::number(i) + ".nam");
    write("import_choice", "too_many", many);
}

void presetImport()
{
    const QByteArray whole = qbytes(b::buildPreset(fullPreset()));
    write("preset_import", "full", prefixed({7}, prstText(whole)));
    b::PresetData small;
    small.counts = {2, 1, 3, 1, 2, 4};
    write("preset_import", "small_counts", prefixed({3}, prstText(qbytes(b::buildPreset(small)))));
    write("preset_import", "old_form", prefixed({0}, oldForm(0, 256, whole)));
    write("preset_import", "not_blocks", prefixed({239}, prstText(QByteArray("not preset data"))));
}

// A JSON text as a JSON string, the form of the EQ and preset data.
QByteArray quoted(const QString& text)
{
    return QByteArray::fromStdString(nlohmann::ordered_json(text.toStdString()).dump());
}

void windowMessages()
{
    VXModelPreset preset;
    preset.readData(qbytes(b::buildPreset(fullPreset())));
    const QByteArray global = jsonText(GlobalDataStruct().toJson()).toUtf8();
    const QByteArray eq = VXGlobalEQModel().toJson().toUtf8();
    const struct {
        const char* name;
        WindowKey key;
        QByteArray data;
    } kinds[] = {
        {"global_settings", WindowKey::globalSettings, global},
        {"global_eq", WindowKey::globalEQ, eq},
        {"preset_settings", WindowKey::patchSettings, preset.toJson().toUtf8()},
        {"about", WindowKey::globalAbout, {}},
    };
    for (const auto& k : kinds) {
        const int key = int(k.key);
        const QString data = QString::fromUtf8(k.data);
        write("window_start", (std::string("start_") + k.name).c_str(),
              prefixed({0, key}, makeWindowStartArgument(k.key, data).toUtf8()));
        write("window_start", (std::string("made_") + k.name).c_str(), prefixed({4, key}, k.data));
        const QByteArray refresh =
            windowKeyDataForm(k.key) == WindowDataForm::object ? k.data : quoted(data);
        write("window_start", (std::string("refresh_") + k.name).c_str(),
              prefixed({1, key}, refresh));
        if (k.key != WindowKey::globalAbout)
            write("window_refresh", k.name,
                  prefixed({key == 0   ? 0
                            : key == 1 ? 1
                                       : 2,
                            0},
                           refresh));
    }
    write("window_start", "short_name", prefixed({0, 0}, QByteArray(R"({"key":"globalEQ"})")));
    write("window_start", "names", prefixed({2, 0}, QByteArray(R"(["Cab 1","Amp \u00e9"])")));
    write("window_start", "handle", prefixed({3, 0}, QByteArray("5ec0de")));
    write("window_refresh", "locale", prefixed({0, 5}, QByteArray("zh_CN")));
    write("window_refresh", "ir_names", prefixed({0, 6}, QByteArray(R"(["Cab 1","Cab 2"])")));
    write("window_refresh", "clone_names", prefixed({1, 7}, QByteArray(R"(["Amp"])")));
    write("window_refresh", "not_json", prefixed({2, 0}, QByteArray("{\"")));
}

void settingsFile()
{
    write("settings_file", "stored",
          prefixed({0, 0, 0, 0}, QByteArray("[General]\nwindow_width=1200\nwindow_height=700\n"
                                            "firstInstallation=false\nsoftware_language=zh\n"
                                            "software_language_country=CN\nfont_size=2\n")));
    write("settings_file", "too_wide",
          prefixed({0x80, 0x07, 0x38, 0x04},
                   QByteArray("[General]\nwindow_width=3000\nwindow_height=700.5\nfont_size=7\n")));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    g_root = QString::fromLocal8Bit(argv[1]);
    presetData();
    presetFile();
    presetJson();
    valueText();
    portMessage();
    globalAndEq();
    catalogue();
    analysisData();
    importChoice();
    presetImport();
    windowMessages();
    settingsFile();
    return 0;
}
