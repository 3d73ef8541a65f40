#pragma once

#include <optional>

// The kind of preview a selection routes to; the window's handlers that act on what a preview
// shows ask it.
enum class PreviewKind { None, Bitmap, Spr2, DrawGroup, SprSharp, Palette, Text, Fields, Hex };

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
    // The field grid, the hex view, the Hex choice and the language filter.
    Shown Fields = Shown::Keep;
    Shown Hex = Shown::Keep;
    Shown HexChoice = Shown::Keep;
    Shown Languages = Shown::Keep;
};

namespace Controls {
inline constexpr auto S = Shown::Show;
inline constexpr auto H = Shown::Hide;
inline constexpr auto K = Shown::Keep;
// clang-format off
//                                           image  transparent   grid save spr spr1 dgrp radios fields hex hex? lang
inline const PreviewControls FileEntry      {H,     std::nullopt, K,   K,   K,  K,   K,   K,     K,     K,  K,   K};
inline const PreviewControls Bitmap         {S,     true,         H,   S,   H,  H,   H,   H,     H,     H,  S,   H};
inline const PreviewControls Spr2           {S,     true,         H,   S,   S,  H,   H,   S,     H,     H,  S,   H};
inline const PreviewControls DrawGroup      {S,     true,         H,   S,   H,  H,   S,   H,     H,     H,  S,   H};
inline const PreviewControls SprSharp       {S,     true,         H,   S,   H,  S,   H,   H,     H,     H,  S,   H};
// The prescribed controls stay as they were; no other chunk's fields or bytes stay in view.
inline const PreviewControls SprSharpFailed {H,     std::nullopt, K,   K,   K,  K,   K,   K,     H,     H,  S,   H};
inline const PreviewControls Text           {H,     std::nullopt, S,   H,   H,  H,   H,   H,     H,     H,  S,   H};
// A string table whose entries carry their language.
inline const PreviewControls TextLanguages  {H,     std::nullopt, S,   H,   H,  H,   H,   H,     H,     H,  S,   S};
inline const PreviewControls Palette        {S,     false,        H,   S,   H,  H,   H,   H,     H,     H,  S,   H};
inline const PreviewControls Fields         {H,     std::nullopt, H,   H,   H,  H,   H,   H,     S,     H,  S,   H};
// The bytes of a type without a preview of its own; the bytes of one that has one, chosen.
inline const PreviewControls Hex            {H,     std::nullopt, H,   H,   H,  H,   H,   H,     H,     S,  H,   H};
inline const PreviewControls HexChosen      {H,     std::nullopt, H,   H,   H,  H,   H,   H,     H,     S,  S,   H};
// clang-format on
} // namespace Controls
