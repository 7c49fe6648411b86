// The program's test fixture: a device folder of its own (DeviceFolderTest) and the whole
// program state reset before each test.
#pragma once

#include "app/program_state.h"
#include "support/device_test.h"

namespace testing_support {

class DeviceTest : public DeviceFolderTest {
protected:
    void SetUp() override {
        DeviceFolderTest::SetUp();
        ResetProgramState();
    }
};

}  // namespace testing_support
