// Reads in this test program leave their backups in a temporary folder.

#include "support/data_home.h"

namespace {
[[maybe_unused]] ::testing::Environment* const kDataHome = qx::test::registerPrivateDataHome();
}
