#pragma once

#include "ui/widgets/ImageTextButton.h"
#include "ui/widgets/VXNameValidator.h"

#include <QColor>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace velantro {

class List_checkBox;
class WindowContext;
class VXRoute;

// The pieces the transfer windows share: their card, labels, line, image
// buttons, name fields and how they are pushed on the window's navigator.
namespace alert {

inline const QString kCancelImage = kCancelButtonImage;
inline const QString kOkImage = kOkButtonImage;
inline const QColor kGold = QColor(0xFFF4B755);
inline const QColor kText = QColor(0xFFCCCCCC);
inline const QColor kDimText = QColor(0xFF8A8A8A);

// The dark rounded box every window is drawn in.
class Card : public QWidget {
public:
    explicit Card(QWidget* parent = nullptr, QColor fill = QColor(0xFF181818), int radius = 8);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill;
    int m_radius;
};

// The kit's button on a window picture.
using ImageTextButton = velantro::ImageTextButton;

// Fills `window` with a card `width` wide; content goes into the column.
QVBoxLayout* cardColumn(QWidget* window, int width);
// The window's bold title, named "title".
QLabel* title(const QString& text, int pixelSize, QWidget* parent);

// "Cancel" and the confirming button at the right end of `row`.
struct ButtonPair {
    ImageTextButton* cancel;
    ImageTextButton* ok;
};
ButtonPair buttonPair(QHBoxLayout* row, QSize cancelSize, QSize okSize, int pixelSize,
                      QWidget* parent);

// The "All Select" box with its text (a press on either calls `pressed`).
List_checkBox* allSelectBox(WindowContext& context, std::function<void()> pressed, QWidget* parent);

QLabel* label(const QString& text, int pixelSize, QColor color, QWidget* parent,
              QFont::Weight weight = QFont::Normal);
QWidget* divider(QWidget* parent);

// A one-line field holding `text` as given; what is typed or pasted keeps
// only the characters of `characters`, and the text at most `maxLength`
// characters (longer pastes are cut first).
QLineEdit* nameField(const QString& text, int maxLength, NameCharacterSet characters, QSize size,
                     int pixelSize, QWidget* parent);

// "Max. 16 characters" in the current language (each language's text carries
// the blanks it writes).
QString lengthHint(WindowContext& context, int maxLength);

// Every transfer window stands centred in the main window, as the import
// windows do.
struct RouteLook {
    QColor barrier = QColor(0, 0, 0, 128);
    // A press outside the window closes it (as Cancel does).
    bool closedOutside = true;
    // Only code closes it (no Escape).
    bool refuseBack = false;
};
// Pushes `content` on the window's root navigator; null (content deleted)
// when that navigator has not been built.
VXRoute* push(WindowContext& context, QWidget* content, const RouteLook& look);

// Calls `retranslate` now and after every change of the window's language,
// while `owner` lives.
void followLocale(WindowContext& context, QObject* owner, std::function<void()> retranslate);

} // namespace alert

} // namespace velantro
