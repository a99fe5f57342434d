#pragma once

#include "ui/transfer/TransferFixture.h"

#include "support/gui/UserMessages.h"

#include "core/multi_window/VXMultiWindowManager.h"
#include "core/preset_batch/VXModelUploadCenter.h"
#include "ui/pages/main_window/VXAppBar.h"
#include "ui/pages/main_window/VXAppLayoutPage.h"
#include "ui/pages/main_window/VXPresetSettingWidget.h"
#include "ui/pages/main_window/preset_list/PresetListActions.h"
#include "ui/transfer/ImportDestinationWindow.h"
#include "ui/widgets/VXMenuButton.h"

#include <QAction>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>

namespace velantro::test {

// The simulated pedal's test controls used by the trials.
template <class F> F* pedalControl(const char* name)
{
    auto* f = reinterpret_cast<F*>(dlsym(RTLD_DEFAULT, name));
    EXPECT_NE(f, nullptr) << name;
    return f;
}
inline void setLatency(int ms)
{
    pedalControl<decltype(vxTestSetLatency)>("vxTestSetLatency")(ms);
}

// The pedal's whole state (the state file's JSON).
inline QJsonObject pedalState()
{
    auto* f = pedalControl<decltype(vxTestPedalState)>("vxTestPedalState");
    QByteArray text(f(nullptr, 0) + 1, '\0');
    text.resize(f(text.data(), int32_t(text.size())));
    return QJsonDocument::fromJson(text).object();
}
inline QJsonArray pedalPresets()
{
    return pedalState().value("presets").toArray();
}

// The connected main window over the simulated pedal, with every message it
// shows its user recorded, for trials in which the pedal misbehaves or goes.
class HostileFixture : public TransferFixture {
protected:
    void SetUp() override
    {
        TransferFixture::SetUp();
        messages = std::make_unique<UserMessages>(navigator());
    }
    void TearDown() override
    {
        messages.reset();
        TransferFixture::TearDown();
    }

    PresetListActions* actions() { return list->findChild<PresetListActions*>(); }

    // The pedal is pulled out; the watchdog finds it gone.
    void unplug()
    {
        standIn::setAttached(false);
        ASSERT_TRUE(waitForStatus(ConnectionStatus::notConnected, 5000));
    }

    // Plugged in again, the editor connects and loads as at its start; the
    // panels of the new connection are found anew.
    void replug()
    {
        setLatency(0);
        standIn::setAttached(true);
        ASSERT_TRUE(waitForStatus(ConnectionStatus::connected));
        ASSERT_TRUE(spinUntil([&] { return (list = app->findChild<VXPresetListWidget*>()); }));
        ASSERT_TRUE(spinUntil([&] { return source().scrollController.isAttached(); }));
        ASSERT_NE(shown<VXAppLayoutPage>("VXAppLayoutPage"), nullptr);
    }

    // Starts an import of `paths` from the window of `kind`, into the first slots.
    void startImport(ImportKind kind, const QStringList& paths)
    {
        chooser->answer(paths);
        VXAlertWidget::getUserImportView(*context, kind, std::nullopt);
        ASSERT_TRUE(spinUntil([&] { return importWindow(); }));
        for (int i = 0; i < paths.size(); ++i)
            tick(importWindow()->rows(), i);
        click(importWindow()->importButton());
    }
    // Exports presets 0 to count - 1 into the test's folder, at the pedal's pace.
    void startExport(int count)
    {
        QList<int> rows;
        for (int i = 0; i < count; ++i)
            rows << i;
        chooser->answer(dir.path());
        actions()->exportRows(rows);
    }
    int exported()
    {
        return actions()->exportJob() ? int(actions()->exportJob()->doneMap.size()) : 0;
    }

    VXMultiWindowManager& windows() { return VXMultiWindowManager::instance(*context); }

    // The files of a folder, each with its bytes.
    static QMap<QString, QByteArray> filesIn(const QString& folder)
    {
        QMap<QString, QByteArray> out;
        for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
            QFile f(info.filePath());
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            out.insert(info.fileName(), f.readAll());
        }
        return out;
    }

    std::unique_ptr<UserMessages> messages;
};

} // namespace velantro::test
