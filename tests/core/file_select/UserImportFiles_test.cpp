#include "core/file_select/UserImportFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace velantro::test {
namespace {

using namespace file_select;

TEST(UserImportFiles, ExtensionTest)
{
    struct Case {
        QString name;
        bool ok;
    };
    // The text after the last dot is compared without regard to case, and a name without a dot
    // counts as its own extension: "wav" passes while "room" fails.
    const Case cases[] = {
        {"room.wav", true}, {"ROOM.WAV", true}, {"a.b.wav", true},   {"room.wav.txt", false},
        {"room", false},    {"wav", true},      {"room.nam", false}, {".wav", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkFileLegality({c.name}, "wav"), c.ok) << c.name.toStdString();
    // One wrong name refuses the whole list, while an empty list has nothing to refuse.
    EXPECT_FALSE(checkFileLegality({"a.wav", "b.txt"}, "wav"));
    EXPECT_TRUE(checkFileLegality({}, "wav"));
}

TEST(UserImportFiles, NameCharacters)
{
    struct Case {
        QString name;
        bool ok;
    };
    // Quotes, brackets, backquote and @ pass; the dollar sign, control characters such as tab and
    // 0x7F, and anything beyond ASCII do not. An empty name fails too.
    const Case cases[] = {
        {"Plate [1] 'dark'.wav", true},
        {"a\"b`c@d.wav", true},
        {"cost$.wav", false},
        {QString::fromUtf8("caf\xc3\xa9.wav"), false},
        {"tab\there.wav", false},
        {QString("del") + QChar(0x7F) + ".wav", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isValidString(c.name), c.ok) << c.name.toStdString();
}

class UserImportChoiceTest : public ::testing::Test {
protected:
    // Returns the full path, ready to pass to readUserImportChoice; the QFile closes on return, so
    // the bytes are on disk before anything reads them.
    QString file(const QString& name, const QByteArray& bytes = "RIFF")
    {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    QStringList files(const QString& pattern, int n)
    {
        QStringList out;
        for (int i = 0; i < n; ++i)
            out << file(pattern.arg(i));
        return out;
    }
    QTemporaryDir dir;
};

TEST_F(UserImportChoiceTest, ChecksInOrderWithTheirMessages)
{
    const auto rules = userImportRules(ImportKind::IR);
    struct Case {
        const char* what;
        ImportKind kind;
        QStringList paths;
        QString refusal;
    };
    QStringList wrongAndTooMany = files("ir%1.wav", 21);
    wrongAndTooMany[20] = file("x.txt");
    const Case cases[] = {
        {"twenty IRs", ImportKind::IR, files("ir%1.wav", 20), QString()},
        {"twenty-one IRs", ImportKind::IR, files("ir%1.wav", 21), rules.tooManyKey},
        {"wrong type counts before too many", ImportKind::IR, wrongAndTooMany, kWrongFileType},
        {"ten clones", ImportKind::Clone, files("c%1.nam", 10), QString()},
        {"eleven clones", ImportKind::Clone, files("c%1.nam", 11),
         userImportRules(ImportKind::Clone).tooManyKey},
        {"a wav for the clone window", ImportKind::Clone, {file("a.wav")}, kWrongFileType},
        {"bad name before unreadable",
         ImportKind::IR,
         {dir.filePath("missing.wav"), file("bad$.wav")},
         kUnsupportedName},
        {"missing file", ImportKind::IR, {dir.filePath("gone.wav")}, kUnreadableFile},
        {"a folder",
         ImportKind::Clone,
         {[&] {
             QDir(dir.path()).mkdir("folder.nam");
             return dir.filePath("folder.nam");
         }()},
         kNotAFile},
    };
    for (const Case& c : cases) {
        const UserImportChoice choice = readUserImportChoice(c.kind, c.paths);
        EXPECT_EQ(choice.refusalKey, c.refusal) << c.what;
        EXPECT_EQ(choice.accepted(), c.refusal.isEmpty()) << c.what;
    }
}

TEST_F(UserImportChoiceTest, UnreadableNamesTheFileAndIrContentsAreKept)
{
    const QString good = file("good.wav", "abc");
    const UserImportChoice refused =
        readUserImportChoice(ImportKind::IR, {good, dir.filePath("gone.wav")});
    EXPECT_EQ(refused.refusalDetail, "gone.wav");
    // The good file comes first in the list, yet none of its contents may remain once a later one
    // is refused.
    EXPECT_TRUE(refused.datas.isEmpty());

    // Empty paths are dropped before the checks, so the three lists stay aligned with one entry
    // each.
    const UserImportChoice ir = readUserImportChoice(ImportKind::IR, {good, QString()});
    EXPECT_EQ(ir.paths, QStringList{good});
    EXPECT_EQ(ir.names, QStringList{"good.wav"});
    EXPECT_EQ(ir.datas, QList<QByteArray>{"abc"});
    // For clones the contents are not handed on, so an empty datas list is no sign of failure
    // here.
    const UserImportChoice clone = readUserImportChoice(ImportKind::Clone, {file("m.nam")});
    EXPECT_TRUE(clone.accepted());
    EXPECT_TRUE(clone.datas.isEmpty());
    // Nothing chosen is no refusal and nothing to show.
    const UserImportChoice none = readUserImportChoice(ImportKind::IR, {QString()});
    EXPECT_TRUE(none.refusalKey.isEmpty());
    EXPECT_FALSE(none.accepted());
}

} // namespace
} // namespace velantro::test
