#include "guard/startup_snapshot.h"

#include "guard/find_files.h"
#include "guard/main_form.h"
#include "winkit/file_path.h"
#include "winkit/special_folder.h"

#include <shlobj.h>

TShortArray TakeShortSnapshot(const TStartupDirs& dirs) {
    TShortArray snapshot;
    std::vector<std::string> found;
    for (int index = 1; index <= 2; ++index) {
        found.clear();
        FindFiles(dirs[index], "*.lnk", found);
        for (const std::string& path : found) snapshot.push_back({dirs[index], winkit::ExtractFileName(path)});
    }
    return snapshot;
}

void TfOzmiKestrelMain::GetShorts(TShortArray& target) {
    StartupDirs[1] = winkit::GetSpecialFolderPath(CSIDL_COMMON_STARTUP);
    StartupDirs[2] = winkit::GetSpecialFolderPath(CSIDL_STARTUP);
    const TStartupDirs dirs = StartupDirs;
    // Built aside and assigned whole: the listing runs the message loop, and a change
    // handled meanwhile must meet the previous complete snapshot, never a partial one.
    target = TakeShortSnapshot(dirs);
    SCN1->SetRoot(dirs[1]);
    SCN2->SetRoot(dirs[2]);
}
