/*
 * Holds the one draw list that every caller shares by reference.
 */
#include "engine/ui/UiDrawList.h"

namespace engine {

UiDrawList& CurrentUiDrawList() {
    static UiDrawList list;
    return list;
}

}  // namespace engine
