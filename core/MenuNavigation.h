#pragma once

namespace holdout {

/// The keyboard and pad navigation of a menu canvas (MenuNavigatorScr implements this beside
/// engine::Component). Windows laid over the menus, such as the sponsor card, find it by this
/// role and switch its component off while they are shown.
class MenuNavigation {
public:
    virtual ~MenuNavigation();

protected:
    MenuNavigation() = default;
    MenuNavigation(const MenuNavigation&) = default;
    MenuNavigation& operator=(const MenuNavigation&) = default;
};

}  // namespace holdout
