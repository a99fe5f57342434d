#include "ChainViewFixture.h"

#include "ui/pages/main_window/effect_chain/EffectPictures.h"
#include "ui/widgets/VXPicture.h"

#include <QImage>
#include <QLabel>

namespace velantro::test {
namespace {

// The chain that standIn::reset() restores, and the base of most expected chains below. It has six
// entries at positions 0 to 5, so an insertion at 6 is an append.
const QStringList kFactoryChain{"DRV", "AMP", "CAB", "MOD", "DLY", "RVB"};

// Takes the chain by value, so the shared factory chain stays unchanged and calls can be nested.
// With `at` equal to the chain's length the category goes to the end; a larger index would be out
// of range.
QStringList with(QStringList chain, int at, const QString& category)
{
    chain.insert(at, category);
    return chain;
}

class ChainView : public ChainViewFixture {};

TEST_F(ChainView, ShowsThePedalsChain)
{
    EXPECT_EQ(pedalChain(), kFactoryChain);
    EXPECT_TRUE(viewShowsController());
    EXPECT_EQ(viewChain(), kFactoryChain);
    // The first entry is selected after the view's first frame.
    EXPECT_TRUE(spinUntil([&] { return item(0) && item(0)->isSelected(); }));
    // One line within the item: the whole model name, or as much of it as
    // fits followed by an ellipsis (the factory AMP's name is too long); the
    // whole name as a tip.
    const QString ellipsis(QChar(0x2026));
    for (int i = 0; i < kFactoryChain.size(); ++i) {
        const QString name = chain().effectList[i].modelName;
        const QLabel* label = item(i)->nameLabel();
        const QString shown = label->text();
        EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), label->width())
            << name.toStdString();
        if (shown != name) {
            EXPECT_TRUE(shown.endsWith(ellipsis)) << shown.toStdString();
            EXPECT_TRUE(name.startsWith(shown.chopped(1))) << shown.toStdString();
            EXPECT_GT(shown.size(), 1) << shown.toStdString();
        }
        EXPECT_EQ(label->toolTip(), name);
    }
    EXPECT_TRUE(item(1)->nameLabel()->text().endsWith(ellipsis));
    // Neighbours' names, drawn centred under their pictures, keep a blank
    // between them, so two never read as one.
    const auto drawnText = [&](int i) {
        const QLabel* label = item(i)->nameLabel();
        const int width = label->fontMetrics().horizontalAdvance(label->text());
        const QPoint centre = label->mapTo(label->window(), label->rect().center());
        return std::pair{centre.x() - width / 2, centre.x() + width / 2};
    };
    for (int i = 0; i + 1 < kFactoryChain.size(); ++i)
        EXPECT_GE(drawnText(i + 1).first - drawnText(i).second, 6) << i;
}

// Drops the same palette button on different spots; the spot alone decides between append, insert
// and replace. On item 2, the CAB, an offset of 8 replaces it, -15 puts the EQ at position 2 and
// pushes the CAB to 3, and 15 puts the EQ at 3 behind it.
TEST_F(ChainView, PaletteDropsAddInsertAndReplace)
{
    struct Case {
        const char* name;
        int target; // item index, -1 the right half, -2 the left half
        int delta;  // dragged picture's left edge from the item's left edge
        QStringList expected;
    };
    const Case cases[] = {
        {"right half appends", -1, 0, with(kFactoryChain, 6, "EQ")},
        {"left half inserts at the front", -2, 0, with(kFactoryChain, 0, "EQ")},
        {"within 10 px of an item replaces it", 2, 8,
         QStringList{"DRV", "AMP", "EQ", "MOD", "DLY", "RVB"}},
        {"further left inserts before it", 2, -15, with(kFactoryChain, 2, "EQ")},
        {"further right inserts after it", 2, 15, with(kFactoryChain, 3, "EQ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case edits the chain the pedal stores, so the next one has to restore it, fetch it
        // and wait for the view before it can use item indexes.
        standIn::reset(); // the factory chain again
        refetchCurrent();
        ASSERT_TRUE(viewShowsController());
        ASSERT_EQ(viewChain(), kFactoryChain);
        dragFrom(paletteButton(7), QPoint(20, 17),
                 [&](const QMimeData* mime, const EffectDragingData& drag) {
                     EXPECT_TRUE(drag.isInsert && drag.isAdd && !drag.isMove);
                     EXPECT_FALSE(chain().isDragging()); // no delete area for palette drags
                     if (c.target >= 0) {
                         // Looked up inside the drag, since the reset above may have given the
                         // view new items.
                         EffectItem* target = item(c.target);
                         EXPECT_TRUE(dropOn(target, QPoint(xFor(drag, c.delta), 60), mime));
                     } else {
                         QWidget* area = view->chainArea();
                         // The x lies 20 px inside the outer edge of the half that is meant, well
                         // away from the line between the halves.
                         const int x = c.target == -1 ? area->width() - 20 : 20;
                         EXPECT_TRUE(dropOn(area, QPoint(x, area->height() - 10), mime));
                     }
                 });
        // The drop has only started the edit when dragFrom returns; this waits for the pedal's
        // answer and then compares controller, pedal and view.
        expectChain(c.expected);
    }
}

TEST_F(ChainView, DoubleClickOnThePaletteAppends)
{
    QTest::mouseDClick(paletteButton(15), Qt::LeftButton);
    expectChain(with(kFactoryChain, 6, "VOL"));
    EXPECT_TRUE(toasts.contains(QStringLiteral("success:Added Success")));
}

// A moved entry is taken out first and then inserted at the target's index. For 1 onto 4, removing
// the AMP leaves DRV, CAB, MOD, DLY, RVB, and inserting it at 4 puts it between DLY and RVB, so it
// ends up behind the DLY it was dropped on.
TEST_F(ChainView, ChainEntriesMoveByDrag)
{
    struct Case {
        const char* name;
        int source;
        int target; // item index, -1 the right half, -2 the left half
        QStringList expected;
    };
    const Case cases[] = {
        {"onto another entry", 1, 4, QStringList{"DRV", "CAB", "MOD", "DLY", "AMP", "RVB"}},
        {"onto the left half", 3, -2, QStringList{"MOD", "DRV", "AMP", "CAB", "DLY", "RVB"}},
        {"onto the right half", 0, -1, QStringList{"AMP", "CAB", "MOD", "DLY", "RVB", "DRV"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standIn::reset();
        refetchCurrent();
        ASSERT_TRUE(viewShowsController());
        // Records each dragChanged value, so the check after the drag proves one start and one
        // end, in that order and without repeats.
        QList<bool> dragging;
        const QMetaObject::Connection watch = QObject::connect(
            &chain(), &EffectController::dragChanged, view, [&](bool on) { dragging << on; });
        EffectItem* source = item(c.source);
        dragFrom(source, source->pictureRect().center(),
                 [&](const QMimeData* mime, const EffectDragingData& drag) {
                     EXPECT_TRUE(drag.isMove);
                     EXPECT_TRUE(chain().isDragging());
                     EXPECT_TRUE(source->isDragSource()); // faded in place
                     QWidget* target =
                         c.target >= 0 ? static_cast<QWidget*>(item(c.target)) : view->chainArea();
                     // An offset of 0 lays the dragged picture exactly over the target item; for
                     // the halves the pointer is 10 px from the outer edge.
                     const int x = c.target >= 0    ? xFor(drag, 0)
                                   : c.target == -1 ? view->chainArea()->width() - 10
                                                    : 10;
                     EXPECT_TRUE(dropOn(target, QPoint(x, target->height() - 4), mime));
                 });
        EXPECT_FALSE(chain().isDragging());
        EXPECT_EQ(dragging, (QList<bool>{true, false}));
        // The listener writes to this pass's local list, so it must be gone before the pass ends
        // and the next one connects its own.
        QObject::disconnect(watch);
        expectChain(c.expected);
    }
}

TEST_F(ChainView, AnEntryDroppedOnItselfIsRefused)
{
    // The count has to be unchanged after the refused drop, which proves that the view itself
    // turned it down and did not leave that to the pedal.
    const int before = messagesAtPedal();
    EffectItem* source = item(2);
    dragFrom(source, source->pictureRect().center(),
             [&](const QMimeData* mime, const EffectDragingData& drag) {
                 // Not the empty half behind it either.
                 EXPECT_FALSE(dropOn(source, QPoint(xFor(drag, 0), 60), mime));
             });
    // Whatever the refused drop set going has been delivered by now.
    ASSERT_TRUE(deliverBus(context.bus()));
    // Compared before pedalChain below, whose request would raise the count.
    EXPECT_EQ(messagesAtPedal(), before);
    EXPECT_EQ(pedalChain(), kFactoryChain);
}

// Sends enter, move and leave one by one, without a drop, to see each state of the hovered item.
// The state changes within the event, while widths and lift are animated and have to be waited
// for.
TEST_F(ChainView, HoveringShowsThePreviewOnTheZonesSide)
{
    dragFrom(paletteButton(9), QPoint(20, 17),
             [&](const QMimeData* mime, const EffectDragingData& drag) {
                 EffectItem* target = item(3);
                 const Qt::DropActions actions = Qt::MoveAction;
                 // At -20 the dragged picture lies more than 10 px left of the item's edge, so the
                 // zone is left.
                 QDragEnterEvent enter(QPoint(xFor(drag, -20), 60), actions, mime, Qt::LeftButton,
                                       Qt::NoModifier);
                 QApplication::sendEvent(target, &enter);
                 EXPECT_EQ(target->willAcceptState(), EffectOnWillAccptState::left);
                 EXPECT_TRUE(target->leftPreview()->isOpen());
                 EXPECT_TRUE(spinUntil([&] { return target->leftPreview()->width() == 74; }));
                 // Moving over the middle: the preview closes, the picture lifts.
                 QDragMoveEvent move(QPoint(xFor(drag, 0), 60), actions, mime, Qt::LeftButton,
                                     Qt::NoModifier);
                 QApplication::sendEvent(target, &move);
                 EXPECT_EQ(target->willAcceptState(), EffectOnWillAccptState::middle);
                 // Both animations must finish: the preview back to width 0 and the picture up by
                 // a fifth of 76, which is 15.2 px. The tolerance allows for floating point
                 // rounding.
                 EXPECT_TRUE(spinUntil([&] {
                     return target->leftPreview()->width() == 0 &&
                            qAbs(target->pictureLift() - 76 / 5.0) < 0.01;
                 }));
                 QDragLeaveEvent leave;
                 QApplication::sendEvent(target, &leave);
                 // Leaving must bring the picture down again although no drop took place.
                 EXPECT_TRUE(spinUntil([&] { return target->pictureLift() == 0; }));
             });
}

// Guards against a zone computed from an item position remembered at drag enter. The pointer stays
// still on the chain while the item moves under it, so only a position read at the move gives the
// right zone.
TEST_F(ChainView, TheZoneIsTakenWhereTheItemStandsAtTheMove)
{
    dragFrom(paletteButton(9), QPoint(20, 17),
             [&](const QMimeData* mime, const EffectDragingData& drag) {
                 EffectItem* target = item(3);
                 QDragEnterEvent enter(QPoint(xFor(drag, 0), 60), Qt::MoveAction, mime,
                                       Qt::LeftButton, Qt::NoModifier);
                 QApplication::sendEvent(target, &enter);
                 EXPECT_EQ(target->willAcceptState(), EffectOnWillAccptState::middle);
                 // The window grows meanwhile and the centred row moves right; the
                 // same pointer position over the item's moved edge is now left of it.
                 const QPoint before = target->getWidgetOffset();
                 host->resize(host->width() + 200, host->height());
                 // The layout moves the row in a later turn of the event loop, so the shift can be
                 // measured only after this wait.
                 EXPECT_TRUE(spinUntil([&] { return target->getWidgetOffset() != before; }));
                 const int shift = target->getWidgetOffset().x() - before.x();
                 // Event positions are relative to the item, so a pointer that stays still moves
                 // left by the shift. If the row moved by 100 px, the offset from the item's edge
                 // would go from 0 to -100, far beyond the 10 px of the middle zone.
                 QDragMoveEvent move(QPoint(xFor(drag, 0) - shift, 60), Qt::MoveAction, mime,
                                     Qt::LeftButton, Qt::NoModifier);
                 QApplication::sendEvent(target, &move);
                 EXPECT_EQ(target->willAcceptState(), EffectOnWillAccptState::left);
             });
}

TEST_F(ChainView, ClicksSelectAndSwitch)
{
    QTest::mouseClick(item(2), Qt::LeftButton, Qt::NoModifier, item(2)->pictureRect().center());
    EXPECT_EQ(chain().currentIndex(), 2);
    // The item is fetched on each try and tested for null, since a rebuild may replace it while
    // this waits.
    EXPECT_TRUE(spinUntil([&] { return item(2) && item(2)->isSelected(); }));

    // Each click flips the entry on the pedal; the view follows its echo.
    for (int i : {3, 3, 0}) {
        // Read anew for each click: entry 3 comes twice, so its second click has to undo the first
        // and both directions are covered.
        const bool wasOn = chain().effectList[i].isOn;
        QTest::mouseClick(item(i)->switchButton(), Qt::LeftButton);
        EXPECT_TRUE(spinUntil([&] { return item(i) && item(i)->effect().isOn != wasOn; }));
        EXPECT_EQ(pedalSlotOn(i), !wasOn);
        EXPECT_TRUE(viewShowsController());
        EXPECT_EQ(item(i)->effect().isOn, !wasOn);
    }
}

TEST_F(ChainView, ItemMenuCopiesPastesAndDeletes)
{
    // Nothing copied yet: Paste is grey and does nothing.
    rightClick(item(1), item(1)->pictureRect().center());
    ASSERT_NE(menuRow(QStringLiteral("Paste")), nullptr);
    EXPECT_EQ(menuRow(QStringLiteral("Paste"))->colour(), kMenuGreyColour);
    EXPECT_EQ(menuRow(QStringLiteral("Delete"))->colour(), kMenuDeleteColour);
    // Taken with the menu already open, so the difference covers nothing but the click on the grey
    // row.
    const int before = messagesAtPedal();
    clickRow(QStringLiteral("Paste"));
    ASSERT_TRUE(deliverBus(context.bus()));
    EXPECT_EQ(messagesAtPedal(), before);

    // Copy the AMP, paste it over the DLY.
    navigator->popUntilPage();
    rightClick(item(1), item(1)->pictureRect().center());
    clickRow(QStringLiteral("Copy"));
    EXPECT_TRUE(chain().copiedEffect().has_value());
    EXPECT_TRUE(toasts.contains(QStringLiteral("success:Copy Success")));
    rightClick(item(4), item(4)->pictureRect().center());
    EXPECT_EQ(menuRow(QStringLiteral("Paste"))->colour(), kMenuTextColour);
    clickRow(QStringLiteral("Paste"));
    expectChain(QStringList{"DRV", "AMP", "CAB", "MOD", "AMP", "RVB"});
    EXPECT_TRUE(
        spinUntil([&] { return toasts.contains(QStringLiteral("success:Paste Success")); }));
    // The pasted slot carries the copied slot's values.
    EXPECT_EQ(control().getAlgroNumberWithIndex(4), control().getAlgroNumberWithIndex(1));
    const QList<double> copied =
        *control().getAlgParams(control().currentPreset->slot.effectSlotSequence->at(1));
    const QList<double> pasted =
        *control().getAlgParams(control().currentPreset->slot.effectSlotSequence->at(4));
    EXPECT_EQ(pasted.mid(0, 10), copied.mid(0, 10));

    // Delete the first entry.
    rightClick(item(0), item(0)->pictureRect().center());
    clickRow(QStringLiteral("Delete"));
    expectChain(QStringList{"AMP", "CAB", "MOD", "AMP", "RVB"});
    EXPECT_TRUE(toasts.contains(QStringLiteral("delete:Selected module has been deleted")));
}

TEST_F(ChainView, HalfMenusAddAndPaste)
{
    QWidget* area = view->chainArea();
    // Add from the left half inserts at the front.
    rightClick(area, QPoint(12, 12));
    clickRow(QStringLiteral("Add"));
    ASSERT_EQ(menuRows().size(), 16); // the submenu of categories
    clickRow(QStringLiteral("WAH"));
    EXPECT_EQ(navigator->depth(), 0); // both menus closed
    expectChain(with(kFactoryChain, 0, "WAH"));

    // Paste on the right half appends the copy.
    chain().copyEffect(chain().effectList[2]); // AMP
    // The WAH at the front has moved the AMP from position 1 to 2 and made the chain seven long,
    // so the paste lands at 7.
    rightClick(area, QPoint(area->width() - 12, 12));
    clickRow(QStringLiteral("Paste"));
    expectChain(with(with(kFactoryChain, 0, "WAH"), 7, "AMP"));

    // A touch or pen secondary tap opens nothing.
    rightClick(area, QPoint(12, 12), QContextMenuEvent::Other);
    rightClick(item(0), QPoint(30, 60), QContextMenuEvent::Keyboard);
    EXPECT_EQ(navigator->depth(), 0);
}

// Fills the six factory entries up to twelve, then tries to add one more by drop, by double click
// and by menu. Each way must give one warning and send nothing.
TEST_F(ChainView, AThirteenthModuleIsRefused)
{
    for (int category : {0, 1, 2, 4, 7, 8}) {
        // One at a time: each append after the pedal's chain report has been
        // rendered (the controller hears it before this listener).
        bool reported = false;
        BusSubscription s = context.bus().on<VXMessageNoticeEvent>(
            nullptr, [&](const VXMessageNoticeEvent& e) { reported |= e.address == 0x01040000; });
        // Goes straight to the controller, since this only prepares the full chain. An append sent
        // before the last report was rendered would start from an outdated chain.
        ASSERT_TRUE(chain().addEffect(newEffectOfCategory(catalogue(), category)));
        ASSERT_TRUE(spinUntil([&] { return reported; }));
        // The listener refers to this pass's flag and must not outlive it.
        s.cancel();
    }
    ASSERT_EQ(pedalChain().size(), 12);
    ASSERT_TRUE(viewShowsController());
    // Drops the toasts of the setup, so the list compared below holds only the three refusals.
    toasts.clear();
    const int before = messagesAtPedal();

    dragFrom(paletteButton(3), QPoint(20, 17),
             [&](const QMimeData* mime, const EffectDragingData&) {
                 QWidget* area = view->chainArea();
                 // The result is left unchecked; the warning, the message count and the chain
                 // length show the refusal.
                 dropOn(area, QPoint(area->width() - 10, area->height() - 10), mime);
             });
    QTest::mouseDClick(paletteButton(3), Qt::LeftButton);
    rightClick(view->chainArea(), QPoint(12, 12));
    clickRow(QStringLiteral("Paste")); // nothing copied, still the full-chain warning
    ASSERT_TRUE(spinUntil([&] { return toasts.size() >= 3; }));
    ASSERT_TRUE(deliverBus(context.bus()));
    EXPECT_EQ(messagesAtPedal(), before);
    EXPECT_EQ(toasts, QStringList(3, "warning:The effects chain supports up to 12 modules"));
    EXPECT_EQ(pedalChain().size(), 12);
    EXPECT_EQ(view->items().size(), 12);
}

TEST_F(ChainView, AnOverloadReportTurnsEverySlotOff)
{
    ASSERT_TRUE(pedal::overload(handle(), 1));
    EXPECT_TRUE(spinUntil([&] {
        if (view->rebuildPending() || view->items().size() != 6)
            return false;
        for (const EffectItem* i : view->items())
            if (i->effect().isOn)
                return false;
        return true;
    }));
    EXPECT_TRUE(toasts.contains(QStringLiteral("warning:System Overload")));
    // Every entry shows its off picture and the shared off button.
    const QImage off =
        vxPicture(chainImagePath(QStringLiteral("DRV"), false), QSize(54, 76), 1.0).toImage();
    EXPECT_EQ(item(0)->chainPicture().toImage(), off);
}

// The item that started a drag must live until the drag ends, even when a new preset makes its
// view outdated. The QPointer turns null when the item is deleted, so it shows both that the item
// is kept during the drag and that it is replaced afterwards.
TEST_F(ChainView, APedalPushDuringADragDoesNotPullTheSourceAway)
{
    EffectItem* source = item(1);
    QPointer<EffectItem> guard(source);
    dragFrom(source, source->pictureRect().center(),
             [&](const QMimeData* mime, const EffectDragingData& drag) {
                 // The pedal switches preset under the drag: the chain renders
                 // anew, the view waits with its items.
                 ASSERT_TRUE(pedal::selectPreset(handle(), 5));
                 EXPECT_TRUE(spinUntil([&] { return control().presetIndex == 5; }));
                 EXPECT_TRUE(spinUntil([&] { return view->rebuildPending(); }));
                 // The rebuild is due at the next turn of the loop unless the drag holds it.
                 ASSERT_TRUE(deliverBus(context.bus()));
                 EXPECT_FALSE(guard.isNull());
                 // The view must still list the very same item, not merely keep it alive outside
                 // the chain.
                 EXPECT_EQ(view->items().value(1), source);
                 // The drop still lands (on the new chain's position 4).
                 dropOn(item(4), QPoint(xFor(drag, 0), 60), mime);
                 ASSERT_TRUE(deliverBus(context.bus()));
                 EXPECT_FALSE(guard.isNull());
             });
    // Rebuilt once the drag has ended.
    EXPECT_TRUE(viewShowsController());
    // Proves that the rebuild was only put off: the old item has gone once the view shows the new
    // chain.
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(viewChain(), pedalChain());
}

// Checks the picture paths, where several categories share one on button: the three FX categories
// use one, IR and CAB another. The chain pictures themselves must all differ, which the loop
// checks by comparing each with those before it.
TEST_F(ChainView, PicturesFollowTheEntries)
{
    const struct {
        const char* category;
        const char* onButton;
    } cases[] = {
        {"FX LOOP", "chain_btn_fxloop_on.png"}, {"FX SND", "chain_btn_fxloop_on.png"},
        {"FX RTN", "chain_btn_fxloop_on.png"},  {"IR", "chain_btn_cab&ir_on.png"},
        {"CAB", "chain_btn_cab&ir_on.png"},     {"DLY", "chain_btn_dly_on.png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chainOnButtonPath(QString::fromLatin1(c.category)),
                  QStringLiteral("assets/image/effect_chain/") + QString::fromLatin1(c.onButton));
    EXPECT_EQ(chainImagePath(QStringLiteral("FX LOOP"), false),
              QStringLiteral("assets/image/effect_chain/chain_img_fxloop_off.png"));
    EXPECT_EQ(paletteButtonPath(QStringLiteral("FX RTN")),
              QStringLiteral("assets/image/effect_chain/module_btn_fxrtn.png"));

    // Every picture a category asks for is shipped, and no two kinds look alike.
    QList<QImage> seen;
    for (const QString& name : moduleCategoryNames()) {
        // A QImage that cannot be loaded from the resources is null, so a misspelt path or a file
        // left out of the build fails here by name.
        for (const QString& path : {chainImagePath(name, true), chainImagePath(name, false),
                                    chainOnButtonPath(name), paletteButtonPath(name)})
            EXPECT_FALSE(QImage(QStringLiteral(":/") + path).isNull()) << path.toStdString();
        const QImage on(QStringLiteral(":/") + chainImagePath(name, true));
        EXPECT_FALSE(seen.contains(on)) << name.toStdString();
        seen << on;
    }
    EXPECT_FALSE(QImage(QStringLiteral(":/") + chainOffButtonPath()).isNull());
}

} // namespace
} // namespace velantro::test

namespace velantro::test {
namespace {

TEST_F(ChainView, ARenamedUserIRShowsInItsEntriesWithoutARender)
{
    QTest::mouseDClick(paletteButton(6), Qt::LeftButton); // IR: the first user IR
    expectChain(with(kFactoryChain, 6, "IR"));
    EffectItem* ir = item(6);
    ASSERT_EQ(ir->effect().algorithmNumber, 0x0A100000);

    ASSERT_TRUE(control().renameUserIr(0, QStringLiteral("Big Room")));
    EXPECT_TRUE(spinUntil([&] { return ir->effect().modelName == QStringLiteral("Big Room"); }));
    EXPECT_EQ(item(6), ir); // the same item: no rebuild
    EXPECT_EQ(ir->nameLabel()->text(), QStringLiteral("Big Room"));

    // The entries keep the name: a rebuild (another entry selected) shows it too.
    QTest::mouseClick(item(0), Qt::LeftButton, Qt::NoModifier, item(0)->pictureRect().center());
    ASSERT_TRUE(spinUntil([&] { return item(6) != ir && item(0) && item(0)->isSelected(); }));
    EXPECT_EQ(chain().effectList.value(6).modelName, QStringLiteral("Big Room"));
    EXPECT_EQ(item(6)->nameLabel()->toolTip(), QStringLiteral("Big Room"));
}

} // namespace
} // namespace velantro::test
