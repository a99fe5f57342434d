#pragma once

#include "ui/pages/VXSubWindowPage.h"

class QLabel;
class QPushButton;
class QScrollArea;

namespace velantro {

class VXBorderTextWidget;
class WindowContext;

// The about page: the version, the picture of the current language in a
// scrolling area, and "Know More", which asks the main window to open the
// brand's web page.
class VXAboutBody : public VXSubWindowPage {
    Q_OBJECT
public:
    static constexpr const char* kVersion = "1.2.0";
    static constexpr const char* kPictureBase = "assets/image/settings/settings_about";

    explicit VXAboutBody(WindowContext& context, QWidget* parent = nullptr);

    // The asset shown, e.g. "assets/image/settings/settings_about_jp.png".
    QString pictureName() const { return m_pictureName; }
    QLabel* versionLabel() const { return m_version; }
    QPushButton* knowMoreButton() const { return m_knowMore; }
    QScrollArea* pictureArea() const { return m_area; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void retranslate();
    void showPicture();

    WindowContext& m_context;
    VXBorderTextWidget* m_box = nullptr;
    QLabel* m_version = nullptr;
    QScrollArea* m_area = nullptr;
    QWidget* m_picture = nullptr;
    QPushButton* m_knowMore = nullptr;
    QString m_pictureName;
};

} // namespace velantro
