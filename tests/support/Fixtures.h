#pragma once

#include <QString>
#include <QStringList>

namespace velantro::test {

// The shared test data beside the project (../shared/fixtures from the source
// tree, or the folder VELANTRO_FIXTURES_DIR names): the path of `sub` in it,
// empty when it is not there (a clone without it skips those tests).
QString fixturesDir(const QString& sub);
// The files of `sub` whose names match `pattern`, sorted; empty when absent.
QStringList fixtureFiles(const QString& sub, const QString& pattern);

} // namespace velantro::test

// Skips the test, with a message, when the fixtures folder `sub` is absent.
#define VX_REQUIRE_FIXTURES(sub)                                                                   \
    do {                                                                                           \
        if (::velantro::test::fixturesDir(sub).isEmpty())                                          \
            GTEST_SKIP() << "no ../shared/fixtures/" << (sub)                                      \
                         << " beside the source tree (set VELANTRO_FIXTURES_DIR)";                 \
    } while (false)
