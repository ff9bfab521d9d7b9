// Fake Fetchdock.dll: logs the download-list toggle.
#include "tests/fakes/modules/fake_kit.h"

using namespace fake;

extern "C" int32_t __stdcall FetchVisible(int32_t show) {
    Log("Fetchdock 下载接口_可视(" + Int(show) + ")");
    return 0;
}
