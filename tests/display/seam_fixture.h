// The display opened once per process, as OpenScreen does it: close handling
// off first, then the display. Each test starts with the queue taken in (a
// real window system has its own say first).
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "display/display.h"
#include "host/backend.h"
#include "host/input.h"

class SeamFixture : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        static int opened = 0;
        if (opened) return;
        SetCloseHandling(0);
        ASSERT_EQ(OpenDisplay("VORTELLA", 800, 600), 1);
        SetWheel(1, 0);
        opened = 1;
    }
    void SetUp() override { Drain(); }
    // A picture presented, then the next pass's input taken, as a host's loop does.
    static void Present() {
        PresentFrame(Picture().data());
        TakePassInput();
    }
    static void Drain() {
        for (int i = 0; i < 100; ++i) {
            Present();
            if (i >= 3 && InputPendingMessages() == 0) break;
        }
    }
    static std::vector<uint32_t>& Picture() {
        static std::vector<uint32_t> picture(800 * 600 + 1, 0x00336699);
        return picture;
    }
};
