#pragma once
// Every text the user sees, in one place. The source is UTF-8; the compiler
// stores them in code page 1251, the program's ANSI code page.

#ifndef MAKER_WEB_ADDRESS
#error MAKER_WEB_ADDRESS is set by the build (CMakeLists.txt)
#endif

namespace texts {
inline constexpr char kAppTitle[] = "OzmiKestrel";
inline constexpr char kSplashCaption[] = "Ozmi Kestrel";
inline constexpr char kVersion[] = "v1.1";
inline constexpr char kWarnCaption[] = "Ozmi Kestrel v1.1";
inline constexpr char kWarnTitle[] = "Обнаружен новый объект автозагрузки!";
inline constexpr char kLocationLabel[] = "Расположение:";
inline constexpr char kAddressLabel[] = "Адрес:";
inline constexpr char kNameLabel[] = "Название:";
inline constexpr char kObjectLabel[] = "Запускаемый объект:";
inline constexpr char kAllow[] = "Разрешить";
inline constexpr char kDeny[] = "Запретить";
inline constexpr char kRegistryLocation[] = "Реестр Windows";
inline constexpr char kAllUsersStartup[] = "Папка автозагрузки для всех пользователей";
inline constexpr char kUserStartup[] = "Папка автозагрузки текущего пользователя";
// The maker's web address, fixed at build time: opened by the warning's banner, shown on the splash.
inline constexpr char MakerWebAddress[] = MAKER_WEB_ADDRESS;
}  // namespace texts
