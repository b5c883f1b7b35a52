#pragma once

#include <string>

namespace Client::Screens {

/// The name the welcome lines give the product: the brand's name and the edition's short name
/// ("Wrenfold World"), or the brand alone before the manifest is read.
std::string ProductName();

} // namespace Client::Screens
