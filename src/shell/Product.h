#pragma once
// The two products built from one source tree; which one runs is fixed when it is built.

#include <QString>

enum class Product { Boekhouding, Service };

// The home screen's name that marks the main window as the product's own (MDIForm1::Tag).
inline constexpr const char* TagBoekhouding = "frmBoekhouding";
inline constexpr const char* TagService = "frmVorerezIrerized";

// The name the product's home screen is registered under.
inline constexpr const char* ThuisSchermTag(Product product) {
    return product == Product::Boekhouding ? TagBoekhouding : TagService;
}
