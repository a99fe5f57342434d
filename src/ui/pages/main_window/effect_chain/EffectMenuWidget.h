#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>

namespace velantro {

class VXEffectChainWidget;
class WindowContext;

// One palette button: its category's picture, 34 high (less where the
// palette compacts). A double click appends a new module of the category; a
// drag carries one to the chain.
class EffectPaletteButton : public QWidget {
    Q_OBJECT
public:
    EffectPaletteButton(WindowContext& context, VXEffectChainWidget& chain, int category,
                        QWidget* parent = nullptr);
    int category() const { return m_category; }
    // The picture's own size, 34 high.
    QSize naturalSize() const { return m_pictureSize; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void startDrag(QPoint pressPos);

    WindowContext& m_context;
    QPointer<VXEffectChainWidget> m_chain;
    int m_category;
    QString m_picture;
    QSize m_pictureSize;
    QPoint m_pressPos;
    bool m_pressed = false;
};

// The palette under the chain: the 16 module categories in id order, spread
// over the width; narrower than the buttons' own sizes (a small screen), the
// buttons shrink together, down to three quarters. Built once; it holds no
// state of its own.
class EffectMenuWidget : public QWidget {
    Q_OBJECT
public:
    EffectMenuWidget(WindowContext& context, VXEffectChainWidget& chain, QWidget* parent = nullptr);
    EffectPaletteButton* button(int category) const { return m_buttons.value(category); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int naturalWidth() const;
    void placeButtons();

    QList<EffectPaletteButton*> m_buttons;
};

} // namespace velantro
