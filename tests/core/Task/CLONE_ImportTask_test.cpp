// The clone write message and clone names.
#include "core/Task/CLONE_ImportTask.h"
#include "core/usb_tools/VXMessageManager.h"

#include <gtest/gtest.h>

using namespace velantro;

TEST(CloneImport, WriteMessageLayout)
{
    QByteArray data;
    qint64 sum = 0;
    for (int i = 0; i < 9000; ++i) {
        data.append(char(i * 31 + 7));
        if (i < 8840)
            sum += quint8(data.back());
    }
    QString error;
    const std::optional<QByteArray> encoded =
        VXMessageManager::makeDataList(CLONE_ImportTask::payload(5, "Crunch", data), &error);
    ASSERT_TRUE(encoded) << error.toStdString();
    const QByteArray& m = *encoded;
    ASSERT_EQ(m.size(), 8872);
    EXPECT_EQ(m.left(4), QByteArray::fromHex("05000000"));
    EXPECT_EQ(m.mid(4, 4), QByteArray(4, '\0'));
    // The checksum adds the data bytes only: no name, no slot.
    EXPECT_EQ(m.mid(8, 4), VXMessageManager::coverIntToList(sum, 4));
    EXPECT_EQ(m.mid(12, 20), QByteArray("Crunch").leftJustified(20, '\0'));
    EXPECT_EQ(m.mid(32), data.left(8840));
}

TEST(CloneImport, Names)
{
    struct Case {
        QString file, name;
    };
    const Case cases[] = {
        {"Crunch.nam", "Crunch"},
        {"Amp.NAM", "Amp.NAM"},
        // The pedal reports names in 17-byte fields: 16 bytes at most.
        {"Twenty-five characters!!.nam", "Twenty-five char"},
        {QString::fromUtf8("Verstärker-Größe.nam"), QString::fromUtf8("Verstärker-Grö")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CLONE_ImportTask::cloneName(c.file), c.name) << c.file.toStdString();
}
