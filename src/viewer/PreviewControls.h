#pragma once

#include "viewer/ViewerState.h"

#include <optional>
#include <string_view>
#include <vector>

class TIFFForm;
struct CIFFType;

// Which preview controls a kind of chunk shows, hides or leaves as they were.
enum class Shown { Keep, Show, Hide };

struct PreviewControls {
    Shown Image = Shown::Keep;
    std::optional<bool> Transparent;
    Shown Grid = Shown::Keep;
    Shown SaveBmp = Shown::Keep;
    Shown SprNo = Shown::Keep;
    Shown Spr1No = Shown::Keep;
    Shown DGRPNo = Shown::Keep;
    Shown Channels = Shown::Keep;
};

namespace Controls {
inline constexpr auto S = Shown::Show;
inline constexpr auto H = Shown::Hide;
inline constexpr auto K = Shown::Keep;
// clang-format off
//                                           image  transparent   grid save spr spr1 dgrp radios
inline const PreviewControls FileEntry      {H,     std::nullopt, K,   K,   K,  K,   K,   K};
inline const PreviewControls Bitmap         {S,     true,         H,   S,   H,  H,   H,   H};
inline const PreviewControls Spr2           {S,     true,         H,   S,   S,  H,   H,   S};
inline const PreviewControls DrawGroup      {S,     true,         H,   S,   H,  H,   S,   H};
inline const PreviewControls SprSharp       {S,     true,         H,   S,   H,  S,   H,   H};
inline const PreviewControls SprSharpFailed {H,     std::nullopt, K,   K,   K,  K,   K,   K};
inline const PreviewControls Text           {H,     std::nullopt, S,   H,   H,  H,   H,   H};
inline const PreviewControls Palette        {S,     false,        H,   S,   H,  H,   H,   H};
inline const PreviewControls Nothing        {H,     std::nullopt, H,   H,   H,  H,   H,   H};
// clang-format on
} // namespace Controls

// One row of the routing table: the chunk types (upper-cased) a preview shows, the kind it is
// known by, the function that shows a chunk, and the controls it shows once it has. A preview
// that cannot show its chunk applies a row of its own instead.
struct PreviewRoute {
    std::vector<std::string_view> Types;
    PreviewKind Kind = PreviewKind::None;
    void (TIFFForm::*Show)(const CIFFType&) = nullptr;
    const PreviewControls* Controls = nullptr;
};
