// The menu item definitions a host hands to Menuhook, kept in four lists for
// the life of the module.
#pragma once
#include <stdint.h>

#include <array>
#include <string>
#include <vector>

namespace quavio::menuhook {

struct MenuItemRecord {
    std::string caption;        // GBK
    uint32_t callback = 0;      // thread procedure address
    uint32_t value = 0;         // the procedure's parameter
    std::vector<uint8_t> data;  // the caller's bytes, copied
    uint32_t extra = 0;
};

constexpr int kListCount = 4;

// Lists 1 to 3 are themselves; every other number means list 4.
int ListOf(int32_t list_number);

class MenuItemLists {
public:
    void Append(MenuItemRecord item, int32_t list_number);
    // List 1 to 4.
    const std::vector<MenuItemRecord>& List(int list) const;

private:
    std::array<std::vector<MenuItemRecord>, kListCount> lists_;
};

}  // namespace quavio::menuhook
