#pragma once

#include "ui/pages/VXSubWindowPage.h"

#include <QString>

class QLabel;
class QPushButton;

namespace velantro {

class VXBorderTextWidget;
class WindowContext;

// The firmware update window's page: choose a firmware image (checked as it
// is chosen) and hand it to the main window with "Update"; below, how to put
// the pedal into update mode by hand. The main window checks the file again
// before it starts anything.
class VXFWUpdateBody : public VXSubWindowPage {
    Q_OBJECT
public:
    explicit VXFWUpdateBody(WindowContext& context, QWidget* parent = nullptr);

    QString path() const { return m_path; }
    // The text the path field shows (the path, cut at its end to fit).
    QString shownPath() const;

    QPushButton* browseButton() const { return m_browse; }
    QPushButton* updateButton() const { return m_update; }
    QWidget* pathField() const { return m_pathField; }

    void browse();
    void update();

private:
    void retranslate();
    void showWarning();

    WindowContext& m_context;
    QString m_path;
    VXBorderTextWidget* m_updateBox = nullptr;
    VXBorderTextWidget* m_helpBox = nullptr;
    QLabel* m_prompt = nullptr;
    QWidget* m_pathField = nullptr;
    QPushButton* m_browse = nullptr;
    QPushButton* m_update = nullptr;
    QLabel* m_help = nullptr;
};

} // namespace velantro
