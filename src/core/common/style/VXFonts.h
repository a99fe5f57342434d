#pragma once

#include <QObject>

namespace velantro {

class WindowContext;

// The window's seven shared font sizes (pixels), each the base size plus one
// common offset. Views read them when they build.
class VXFonts : public QObject {
    Q_OBJECT
public:
    VXFonts() = default;
    static VXFonts& instance(WindowContext& context);

    int offset() const { return m_offset; }
    void setOffset(int offset) { m_offset = offset; }
    // The preference "font_size": 0 gives +2, 1 (or absent) gives 0, 2 gives -2;
    // any other number leaves the offset as it is.
    void applyFontSizePreference(const QVariant& stored);
    // Sets the seven sizes from the offset (the connection screen does this at start).
    void applySizes();

    int size12() const { return m_sizes[0]; }
    int size13() const { return m_sizes[1]; }
    int size14() const { return m_sizes[2]; }
    int size16() const { return m_sizes[3]; }
    int size20() const { return m_sizes[4]; }
    int size22() const { return m_sizes[5]; }
    int size26() const { return m_sizes[6]; }

signals:
    void sizesChanged();

private:
    int m_offset = 0;
    int m_sizes[7] = {12, 13, 14, 16, 20, 22, 26};
};

} // namespace velantro
