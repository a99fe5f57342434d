#pragma once

#include "PresetBlockBuilder.h"

#include <QByteArray>

namespace velantro::test {

inline QByteArray qbytes(const builder::Bytes& b)
{
    return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
}

inline QByteArray operator+(const QByteArray& a, const builder::Bytes& b)
{
    return a + qbytes(b);
}

// A preset with every list filled with recognisable values, in the default counts.
inline builder::PresetData fullPreset()
{
    builder::PresetData p;
    p.name = "Clean";
    p.style = "Rock";
    p.quickKnobObject = {0, 1, -1};
    p.quickKnobParam = {3, 4, 5};
    p.fsClick = {1, 2, 3, 4, 5, 6, -1};
    p.fsHold = {7, 8, 9, 10, 11, 12, 13};
    p.fsABClick = {20, 21, 22};
    p.slotSequence = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    p.slotModule = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    p.slotAlgorithm = {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 70000};
    p.slotState = {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0};
    for (int i = 0; i < 12 * 16; ++i)
        p.paramValues.push_back(static_cast<float>(i) / 4.0f);
    p.volume = -3;
    p.bpm = 133;
    p.expMode = 2;
    p.expObject = {0, 1, 2, 3, 4, 5, 6, 7, -1};
    p.expEffectNum = {9, 8, 7, 6, 5, 4, 3, 2, 1};
    p.expMin = {0, 0.5f, 1, 1.5f, 2, 2.5f, 3, 3.5f, 4};
    p.expMax = {100, 90, 80, 70, 60, 50, 40, 30, 20};
    p.ctrlLED = {1, 2, 3, 4, 0xFF};
    for (int i = 0; i < 12 * 5; ++i)
        p.ctrlTargetSlot.push_back(i % 3 == 0 ? 0xFF : i);
    return p;
}

} // namespace velantro::test
