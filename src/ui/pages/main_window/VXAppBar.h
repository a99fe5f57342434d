#pragma once

#include <QSize>
#include <QWidget>

namespace velantro {

class WindowContext;
class VXMenuButton;

// The size of a picture of `imageSize` fitted into `box` with its aspect kept.
QSize fittedPictureSize(const QSize& imageSize, const QSize& box);

// The main window's top bar: the logo at the left, the drum machine panel and
// the application menu at the right.
class VXAppBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 70;
    static constexpr QSize kLogoBox{220, 40};

    explicit VXAppBar(WindowContext& context, QWidget* parent = nullptr);

    QWidget* logo() const { return m_logo; }
    QWidget* drumPanel() const { return m_drumPanel; }
    VXMenuButton* menuButton() const { return m_menuButton; }

private:
    QWidget* createDrumPanel();

    WindowContext& m_context;
    QWidget* m_logo = nullptr;
    QWidget* m_drumPanel = nullptr;
    VXMenuButton* m_menuButton = nullptr;
};

} // namespace velantro
