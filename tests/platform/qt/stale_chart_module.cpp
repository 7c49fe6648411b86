// Chart libraries that the loader must refuse: one of another version, and one from before
// the library had a version at all. Their table is never to be called.
#include "platform/qt/chart_module.h"

#ifdef STALE_CHART_MODULE_VERSION
extern "C" __attribute__((visibility("default"))) const char* motrix_chart_module_version() {
    return STALE_CHART_MODULE_VERSION;
}
#endif

extern "C" __attribute__((visibility("default"))) const platform::qt::ChartModule* motrix_chart_module() {
    static constexpr platform::qt::ChartModule kModule{nullptr, nullptr, nullptr};
    return &kModule;
}
