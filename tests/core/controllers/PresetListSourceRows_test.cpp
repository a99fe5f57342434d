#include "core/model/PresetControlFixture.h"

#include "core/controllers/PresetListSourceController.h"
#include "core/controllers/PresetListSourceFilter.h"
#include "core/controllers/PresetListSourceRows.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace velantro::test {
namespace {

class PresetRows : public PresetControlFixture {
protected:
    // The order matters: the base fixture provides the context and the list, the controller needs
    // the list before the rows are built on it, and the filter takes the finished rows.
    void SetUp() override
    {
        PresetControlFixture::SetUp();
        source().setPresetItems(&control().presetList);
        rows = std::make_unique<PresetListSourceRows>(source());
        filter = std::make_unique<PresetListSourceFilter>(source(), *rows);
        // In Fatal mode a tester aborts the run as soon as a model breaks the item model contract,
        // for example with an index or signal that does not match its rows.
        rowsTester = std::make_unique<QAbstractItemModelTester>(
            rows.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        filterTester = std::make_unique<QAbstractItemModelTester>(
            filter.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    PresetListSourceController& source()
    {
        return *context.controllers().find<PresetListSourceController>();
    }

    // Reads the ids through the filter's own indexes, so the result has the order a view would
    // show.
    QList<qint64> shownIds() const
    {
        QList<qint64> ids;
        for (int p = 0; p < filter->rowCount(); ++p)
            ids.append(filter->index(p, 0).data(PresetListSourceRows::IdRole).toLongLong());
        return ids;
    }

    // Members are destroyed in reverse order, so the testers go before the models they watch and
    // the filter before the rows it was built on.
    std::unique_ptr<PresetListSourceRows> rows;
    std::unique_ptr<PresetListSourceFilter> filter;
    std::unique_ptr<QAbstractItemModelTester> rowsTester;
    std::unique_ptr<QAbstractItemModelTester> filterTester;
};

TEST_F(PresetRows, RowsShowLabelNameAndStyle)
{
    ASSERT_EQ(rows->rowCount(), 240);
    const QModelIndex last = rows->index(239);
    // Row 239 is 59 * 4 + 3, which fits the fourth letter of group 60. Ids start at 1000, hence
    // 1239 below.
    EXPECT_EQ(last.data(PresetListSourceRows::LabelRole).toString(), QStringLiteral("60-D"));
    EXPECT_EQ(last.data(PresetListSourceRows::NameRole).toString(), QStringLiteral("P239"));
    EXPECT_EQ(last.data(PresetListSourceRows::StyleRole).toString(), QStringLiteral("Rock"));
    EXPECT_EQ(last.data(PresetListSourceRows::IdRole).toLongLong(), 1239);
}

TEST_F(PresetRows, EachChangeIsAnnouncedAsWhatItIs)
{
    QSignalSpy changed(rows.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy moved(rows.get(), &QAbstractItemModel::rowsMoved);
    QSignalSpy reset(rows.get(), &QAbstractItemModel::modelReset);

    // Nothing changed: nothing announced.
    source().reloadRows();
    EXPECT_EQ(changed.size() + moved.size() + reset.size(), 0);

    // A rename: one row.
    control().presetList[17].name = QStringLiteral("Renamed");
    source().reloadRows();
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 17);
    EXPECT_EQ(changed[0][1].toModelIndex().row(), 17);
    EXPECT_EQ(rows->index(17).data().toString(), QStringLiteral("Renamed"));

    // A move down and a move up: one move each, no data change.
    changed.clear();
    // The pairs are target first, then source: row 3 goes down to 9, then row 200 goes up to 1.
    for (const auto& [to, from] : {std::pair{9, 3}, std::pair{1, 200}}) {
        moved.clear();
        ASSERT_TRUE(control().movePreset(to, from));
        source().reloadRows();
        ASSERT_EQ(moved.size(), 1);
        // A single move signal is not enough; every row must also match the list afterwards, or a
        // view would show stale data.
        for (int i = 0; i < 240; ++i)
            ASSERT_EQ(rows->row(i), control().presetList[i]) << i;
    }
    // Not cleared inside the loop, so this covers both moves.
    EXPECT_EQ(changed.size(), 0);

    // Rows that changed in two places: two runs.
    control().presetList[5].style = QStringLiteral("Jazz");
    control().presetList[6].style = QStringLiteral("Jazz");
    control().presetList[30].name = QStringLiteral("Thirty");
    source().reloadRows();
    // Neighbouring rows 5 and 6 share one signal, and row 30 gets its own because unchanged rows
    // lie between.
    ASSERT_EQ(changed.size(), 2);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 5);
    EXPECT_EQ(changed[0][1].toModelIndex().row(), 6);
    EXPECT_EQ(changed[1][0].toModelIndex().row(), 30);
    // Still zero after all edits so far; a reset would cost attached views their selection and
    // persistent indexes.
    EXPECT_EQ(reset.size(), 0);

    // Another count: a reset.
    control().presetList.removeLast();
    source().reloadRows();
    EXPECT_EQ(reset.size(), 1);
    EXPECT_EQ(rows->rowCount(), 239);
}

TEST_F(PresetRows, TheFilterShowsWhatTheControllerShows)
{
    control().presetList[3].name = QStringLiteral("Crunch");
    control().presetList[3].style = QStringLiteral("Metal");
    control().presetList[8].name = QStringLiteral("crunchy");
    control().presetList[12].name = QStringLiteral("CRUNCH 2");
    control().presetList[12].style = QStringLiteral("Metal");
    source().reloadRows();

    // Compares ids in order, so a row in the wrong place fails as well as a missing one.
    const auto expectSame = [&] {
        QList<qint64> ids;
        for (const VXPresetListModel& r : source().filteredItems())
            ids.append(r.id);
        EXPECT_EQ(shownIds(), ids);
    };
    source().searchText.set(QStringLiteral("cRu"));
    expectSame();
    // Spelled out as well, because expectSame would also pass if both sides were wrong in the same
    // way.
    EXPECT_EQ(shownIds(), (QList<qint64>{1003, 1008, 1012}));
    source().styleFilter.set(QStringLiteral("Metal"));
    expectSame();
    // Rows 3 and 12 are left, so position 1 is preset 12. Row 8 matches the search but not the
    // style and has no position.
    EXPECT_EQ(filter->presetIndexAt(1), 12);
    EXPECT_EQ(filter->positionOf(12), 1);
    EXPECT_EQ(filter->positionOf(8), -1);

    // A row renamed out of the filter leaves it.
    control().presetList[3].name = QStringLiteral("Clean");
    source().reloadRows();
    // Row 3 still has the style Metal, but Clean no longer contains the search text.
    EXPECT_EQ(shownIds(), QList<qint64>{1012});
    source().searchText.set(QString());
    source().styleFilter.set(QStringLiteral("All"));
    // Hidden rows come back, so filtering leaves the rows model itself untouched.
    EXPECT_EQ(filter->rowCount(), 240);
}

} // namespace
} // namespace velantro::test
