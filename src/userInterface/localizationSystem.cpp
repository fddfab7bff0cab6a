// Not written yet: each message shows nothing.
#include "userInterface/localization.hpp"

namespace localization {

void sys_save_error_1(const TS&, TB&) {}
void sys_load_error_1(const TS&, TB&) {}
void sys_continue_error_1(const TS&, TB&) {}

}  // namespace localization
