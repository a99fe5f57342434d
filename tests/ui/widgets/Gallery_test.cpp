// Screenshots of the dialogs, toast, menus, drop-down and reorderable list in
// the three languages, written to VELANTRO_SHOTS_DIR for people to look at.
#include "WidgetFixture.h"

#include "ui/widgets/ContextMenu.h"
#include "ui/widgets/DialogHelper.h"
#include "ui/widgets/DropdownSearch.h"
#include "ui/widgets/List_checkBox.h"
#include "ui/widgets/Toast.h"
#include "ui/widgets/VXAppFont.h"
#include "ui/widgets/VXMenuButton.h"
#include "ui/widgets/VXReorderableListView.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QVariantAnimation>

using namespace velantro;
using velantro::test::WindowFixture;

namespace {

// The code and country select the locale, while the suffix only goes into file names and can
// differ from the code, as with ja and jp.
struct Language {
    const char* code;
    const char* country;
    const char* suffix;
    // Texts a caller would hand in, already in that language.
    const char* title;
    const char* message;
    const char* loading;
    const char* toast;
    QStringList items;
};

// Each language needs at least five items, because the reorderable list below reads indexes 0 to
// 4. The narrow strings are turned into QString with fromUtf8 where they are used.
const QList<Language> kLanguages = {
    {"en",
     "US",
     "en",
     "Warning",
     "Are you sure to clear the selected preset?",
     "Loading data...",
     "Copy Success",
     {"Rock", "Metal", "Pop", "Blues", "Jazz"}},
    {"zh",
     "CN",
     "cn",
     "警告",
     "确定要清除所选预设吗？",
     "正在加载数据...",
     "复制成功",
     {"摇滚", "金属", "流行", "布鲁斯", "爵士"}},
    {"ja",
     "JP",
     "jp",
     "警告",
     "選択したプリセットを消去しますか？",
     "データを読み込み中...",
     "コピーしました",
     {"ロック", "メタル", "ポップ", "ブルース", "ジャズ"}},
};

class GalleryTest : public WindowFixture {
protected:
    void SetUp() override
    {
        // The font goes onto the application before the base fixture sets up, so widgets created
        // from then on start with it.
        installApplicationFont(*qApp);
        WindowFixture::SetUp();
        host->resize(900, 600);
        // Autofill makes the host paint the Window colour set below, which gives the shots a dark
        // ground behind the overlays.
        host->setAutoFillBackground(true);
        QPalette palette = host->palette();
        palette.setColor(QPalette::Window, QColor(0xFF050505));
        palette.setColor(QPalette::WindowText, QColor(0xFFCCCCCC));
        host->setPalette(palette);
        // ctest sets the folder; run by hand the shots go beside the build's tests.
        dir = qEnvironmentVariable("VELANTRO_SHOTS_DIR",
                                   QStringLiteral(QT_TESTCASE_BUILDDIR "/../shots"));
        // Creates missing parent folders too, and succeeds when the folder already exists. Without
        // it the first save would fail.
        QDir().mkpath(dir);
    }
    void TearDown() override
    {
        // Open dialogs are dismissed while the navigator still exists, so this comes before the
        // base class tears down.
        DialogHelper::dismiss(*navigator);
        WindowFixture::TearDown();
    }
    // Renders the widget and its children into a pixmap and saves it under name and suffix, for
    // example toast_jp.png. Pass still as false for something caught in motion, since settling
    // first would let it move on.
    void shoot(QWidget* widget, const QString& name, const Language& language, bool still = true)
    {
        if (still)
            settle();
        const QString path =
            QDir(dir).filePath(QStringLiteral("%1_%2.png").arg(name, language.suffix));
        EXPECT_TRUE(widget->grab().save(path)) << path.toStdString();
    }
    void reset()
    {
        DialogHelper::dismiss(*navigator);
        settle();
    }
    QString dir;
};

TEST_F(GalleryTest, EveryOverlayInEveryLanguage)
{
    for (const Language& l : kLanguages) {
        // The locale is set before anything is built, so each widget takes its own labels in that
        // language. The texts a caller supplies come from the table instead.
        VXLocalizations::instance(context).setCurrentLocale(l.code, l.country);
        const QString title = QString::fromUtf8(l.title);
        const QString message = QString::fromUtf8(l.message);

        // The navigator is passed as null and a dialog must come back all the same. A null result
        // stops the test here, before a shot of the bare host is saved.
        ASSERT_NE(DialogHelper::showWarningDialog(
                      context, message, {}, title,
                      {.navigator = nullptr, .confirmTitle = {}, .onCancel = [] {}}),
                  nullptr);
        shoot(host.get(), "dialog_warning", l);
        reset();

        ASSERT_NE(DialogHelper::textPromptDialog(context, {}, message, title), nullptr);
        shoot(host.get(), "dialog_prompt", l);
        reset();

        DialogHelper::showLoading(context, *navigator, QString::fromUtf8(l.loading));
        shoot(host.get(), "dialog_loading", l);
        reset();

        // Both observables are locals that outlive the dialog, which the reset below dismisses.
        // The bar's value and the status text are separate inputs, so 0.45 and 45.0% have to be
        // kept in step by hand.
        Observable<double> progress(0.45);
        Observable<QString> status(QStringLiteral("45.0%"));
        DialogHelper::linearProgressDialog(context, progress, status, QString::fromUtf8(l.loading));
        shoot(host.get(), "dialog_progress", l);
        reset();

        ExToast::showToast(context, QString::fromUtf8(l.toast));
        // Fully in: its one run turns back from there.
        auto* rise = ToastState::instance(context).current()->findChild<QVariantAnimation*>();
        ASSERT_NE(rise, nullptr);
        // The direction turns to Backward only once the forward run has reached its end, so that
        // is the moment when the toast is fully in.
        ASSERT_TRUE(
            test::spinUntil([&] { return rise->direction() == QAbstractAnimation::Backward; }));
        shoot(host.get(), "toast", l, false);
        // The toast is removed explicitly and at once, so that it does not linger into the
        // following shots.
        ToastState::instance(context).removeCurrent();

        // Drop-down, open, beside a checkbox row.
        DropdownSettings<QString> settings;
        settings.items = l.items;
        settings.selectedItem = l.items.first();
        settings.onChanged = [](const std::optional<QString>&) {};
        settings.options.popupMenuWidth = 160;
        // The field and the checkbox row are locals of the loop body. They stay on the host until
        // this language is finished, so later shots can contain them too.
        DropdownSearch<QString> field(context, settings, nullptr, host.get());
        field.setGeometry(40, 40, 160, 30);
        field.show();
        List_checkBox row(
            context, true, [](bool) {}, l.items.at(1), 200, host.get());
        row.setGeometry(300, 40, 300, 40);
        row.show();
        field.openPopup();
        shoot(host.get(), "dropdown", l);
        reset();

        // Context menu with icon items.
        const auto menuItems = [&](VXRoute&) {
            QList<QWidget*> items;
            // The English words are lookup keys, and the labels show their translations. Each call
            // of the builder makes new labels.
            for (const char* key : {"Rename", "Copy", "Paste", "Delete"}) {
                auto* item = new QLabel(vxTr(context, QString::fromLatin1(key)));
                item->setContentsMargins(16, 6, 16, 6);
                item->setStyleSheet("color: #CCCCCC;");
                items << item;
            }
            return items;
        };
        // Asked for at x 820 with a width of 140, the menu would reach 960 on a host 900 wide, so
        // the shot shows how it is placed near an edge.
        showContextMenu(context, {820, 520}, menuItems, 140);
        shoot(host.get(), "context_menu", l);
        reset();

        // Reorderable list in the middle of a drag.
        VXReorderableListSettings listSettings;
        listSettings.rowCount = 5;
        // The index serves as the row's key, and the label shows it one higher and padded, so row
        // 0 reads P001 followed by the first item.
        listSettings.rowBuilder = [&](int i) {
            auto* label = new QLabel(
                QStringLiteral("  P%1  %2").arg(i + 1, 3, 10, QLatin1Char('0')).arg(l.items.at(i)));
            label->setStyleSheet("color: #CCCCCC; background: #181818;");
            return VXReorderableRow{QString::number(i), label};
        };
        // The dragged copy is put into a transparent surface without margins. Adding it to the
        // layout makes the surface its parent.
        listSettings.dragDecorator = [](QWidget* copy, int) {
            auto* surface = new QWidget;
            auto* layout = new QHBoxLayout(surface);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(copy);
            surface->setStyleSheet("background: transparent;");
            return surface;
        };
        VXReorderableListView list(listSettings, host.get());
        list.setDragStartMode(VXDragStartMode::handle);
        list.setGeometry(40, 40, 320, 200);
        list.show();
        // The start point is taken once in global coordinates. The handle may move with its row
        // during the drag, so later points are offsets from this one and not from the handle.
        const QPointF start = list.dragHandle(0)->mapToGlobal(QPointF(10, 10));
        sendAt(list.dragHandle(0), QEvent::MouseButtonPress, start);
        sendAt(list.dragHandle(0), QEvent::MouseMove, start + QPointF(0, 50));
        shoot(host.get(), "reorderable_list", l);
        // The release comes after the shot, so the picture shows the row while it is held 50
        // pixels lower. It also ends the drag before the list is destroyed.
        sendAt(list.dragHandle(0), QEvent::MouseButtonRelease, start + QPointF(0, 50));

        // The application menu with its language submenu.
        VXMenuButton button(context, host.get());
        button.move(840, 10);
        button.show();
        button.toggleMenu();
        QMenu* menu = button.menu();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(test::spinUntil([&] { return menu->isVisible(); }));
        // The language entry is expected to be the last action, so an entry added after it would
        // break this lookup.
        QMenu* languageMenu = menu->actions().last()->menu();
        // The submenu is opened by hand at the menu's right edge. popup returns at once, unlike
        // exec, which would block the test.
        languageMenu->popup(menu->mapToGlobal(QPoint(menu->width(), 0)));
        ASSERT_TRUE(test::spinUntil([&] { return languageMenu->isVisible(); }));
        // The canvas puts the two menus side by side and is as high as the taller one, plus a
        // strip of 50 pixels on top for the button.
        QImage both(menu->width() + languageMenu->width(),
                    qMax(menu->height(), languageMenu->height()) + 50, QImage::Format_ARGB32);
        both.fill(QColor(0xFF050505));
        {
            // The inner block ends the painter before the image is saved, since an image should
            // not be read while a painter is still active on it.
            QPainter painter(&both);
            painter.drawPixmap(0, 50, menu->grab());
            painter.drawPixmap(menu->width(), 50, languageMenu->grab());
            painter.drawPixmap(0, 5, button.grab());
        }
        EXPECT_TRUE(both.save(QDir(dir).filePath(QStringLiteral("menu_%1.png").arg(l.suffix))));
        languageMenu->close();
        menu->close();
    }
}

} // namespace
