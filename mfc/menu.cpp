#include "menu.h"

#include <map>
#include <memory>

CMenu* CMenu::FromHandle(HMENU hMenu) {
    if (hMenu == nullptr) {
        return nullptr;
    }
    // A window's system menu keeps its handle for the window's life, so a thread meets only a
    // few handles; a handle reused for another menu is still correctly wrapped by its object.
    thread_local std::map<HMENU, std::unique_ptr<CMenu>> temporaries;
    std::unique_ptr<CMenu>& menu = temporaries[hMenu];
    if (!menu) {
        menu = std::make_unique<CMenu>();
        menu->m_hMenu = hMenu;
    }
    return menu.get();
}
