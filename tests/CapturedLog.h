#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace testing_support {

// What an action prints to standard output (the engine's INFO and ERROR lines).
inline std::string capturedLog(const std::function<void()>& action)
{
    ::testing::internal::CaptureStdout();
    action();
    return ::testing::internal::GetCapturedStdout();
}

} // namespace testing_support
