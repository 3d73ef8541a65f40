#pragma once

#include <optional>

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
