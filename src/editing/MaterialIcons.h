#pragma once
#include "editing/MaterialKind.h"
#include "platform/render/Image.h"

namespace tw {

/// The material panel's pictures, drawn in code: a side view of each kind, in the modern
/// look (light steel, asphalt) or the classic one (rust-red girders, timber deck).
namespace MaterialIcons {
constexpr int kWidth = 96, kHeight = 48;  ///< pixels
Image Make(MaterialKind kind, bool modern);
}  // namespace MaterialIcons

}  // namespace tw
