#pragma once

#include <QColor>
#include <QPushButton>
#include <QString>

namespace velantro {

// The pictures the windows' and dialogs' buttons are drawn on.
inline const QString kCancelButtonImage =
    QStringLiteral("assets/image/common/window_bg_cancel.png");
inline const QString kOkButtonImage = QStringLiteral("assets/image/common/window_bg_ok.png");

// A text button drawn on one of the window button pictures. Disabled, the
// picture is darkened by half and the text turns grey.
class ImageTextButton : public QPushButton {
public:
    ImageTextButton(const QString& image, QSize size, QColor textColor, int pixelSize,
                    QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_image;
    QColor m_textColor;
};

} // namespace velantro
