#include "modules/menuhook/core/menu_items.h"

#include <utility>

namespace quavio::menuhook {

int ListOf(int32_t list_number) {
    return list_number >= 1 && list_number <= 3 ? list_number : kListCount;
}

void MenuItemLists::Append(MenuItemRecord item, int32_t list_number) {
    lists_[ListOf(list_number) - 1].push_back(std::move(item));
}

const std::vector<MenuItemRecord>& MenuItemLists::List(int list) const {
    return lists_[ListOf(list) - 1];
}

}  // namespace quavio::menuhook
