#pragma once

#include <QRgb>

class QPainter;

namespace velantro {

class VXGlobalEQModel;

// Draws the global EQ's summed response (GlobalEQCurve) as one gold line into
// a box of the given size whose top-left corner is the painter's origin: +25
// dB at the top edge, -25 dB at the bottom, 20 Hz to 20 kHz left to right. It
// reads the model each time it paints and keeps nothing.
class VXGlobalEQPainter {
public:
    static constexpr double kWidth = 608.6;
    static constexpr double kHeight = 243.2;
    static constexpr QRgb kLineColour = 0xFFF4B755;
    static constexpr double kLineWidth = 2;

    explicit VXGlobalEQPainter(const VXGlobalEQModel& model, double width = kWidth,
                               double height = kHeight)
        : m_model(model), m_width(width), m_height(height)
    {
    }

    void paint(QPainter& painter) const;

private:
    const VXGlobalEQModel& m_model;
    double m_width;
    double m_height;
};

} // namespace velantro
