// Whether an exported preset using user IR or clone slots is written, skipped
// or asked about, given the batch's answers so far.
#include "core/preset_batch/VXModelUploadCenter.h"

#include <gtest/gtest.h>

namespace velantro::test {
namespace {

using D = VXModelExport::Decision;
using enum PsExportIrOperate;

// Runs one table of cases through VXModelExport::decide and compares each returned decision. The
// rows fix the precedence: an answer counts only if its own flag is set, a jump among the counted
// answers gives skip even while the other question is open, then an unanswered ir gives askIr,
// then an unanswered clone gives askClone, and whatever is left gives write.
TEST(ExportDecision, TableOfAnswers)
{
    struct Case {
        bool ir, clone;
        PsExportIrOperate irChoice, cloneChoice;
        D expected;
    };
    // With both flags set, None for ir and Jump for clone gives skip, so no question is asked
    // whose answer could not change the result.
    const Case cases[] = {
        {true, true, psExportIrJump, psExportIrContinue, D::skip},
        {true, true, psExportIrContinue, psExportIrJump, D::skip},
        {true, true, psExportIrNone, psExportIrJump, D::skip},
        {true, true, psExportIrContinue, psExportIrContinue, D::write},
        {true, true, psExportIrNone, psExportIrNone, D::askIr},
        {true, true, psExportIrNone, psExportIrContinue, D::askIr},
        {true, true, psExportIrContinue, psExportIrNone, D::askClone},
        {true, false, psExportIrJump, psExportIrNone, D::skip},
        {true, false, psExportIrContinue, psExportIrJump, D::write},
        {true, false, psExportIrNone, psExportIrContinue, D::askIr},
        {false, true, psExportIrJump, psExportIrJump, D::skip},
        {false, true, psExportIrJump, psExportIrContinue, D::write},
        {false, true, psExportIrContinue, psExportIrNone, D::askClone},
        {false, false, psExportIrJump, psExportIrJump, D::write},
        {false, false, psExportIrNone, psExportIrNone, D::write},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VXModelExport::decide(c.ir, c.clone, c.irChoice, c.cloneChoice), c.expected)
            << "ir " << c.ir << " clone " << c.clone << " answers " << int(c.irChoice) << ","
            << int(c.cloneChoice);
}

} // namespace
} // namespace velantro::test
