#pragma once
// Child window ids of the warning dialog, shared with the test driver.

namespace warn_ids {
constexpr int kLabel1 = 100;
constexpr int kLRasp = 101;
constexpr int kLAddr = 102;
constexpr int kLName = 103;
constexpr int kLObj = 104;
constexpr int kButton1 = 201;  // "Разрешить", result 1
constexpr int kButton2 = 202;  // "Запретить", result 7
constexpr int kImage1 = 301;
constexpr int kImage2 = 302;
constexpr int kBevel1 = 303;
constexpr int kLabel2 = 311;
constexpr int kLabel4 = 312;
constexpr int kLabel5 = 313;
constexpr int kLabel6 = 314;
}  // namespace warn_ids
