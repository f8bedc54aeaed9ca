/*
 * Describes the built-in functions and constants of the script language as data: an id for each
 * function, its name, return type and typed parameters. The ids also serve as indexes into the
 * signature table and as keys when handlers are defined on the host, so enum, count and table must
 * change together.
 */
#pragma once

#include "installer/script/ScriptValue.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace installer::functions {

// Every built-in function of the script language, in the order they are registered.
enum class Builtin : int {
    // Values run without gaps from 0, here, to 62 for SetArraySize. A new entry in the middle
    // shifts all later ones, and the table rows must shift with them.
    CreateForm,
    CreateProgressBar,
    CreateListBox,
    CreateButton,
    CreateCheckbox,
    CreateRadiobutton,
    CreateHyperLink,
    CreatePanel,
    CreateImage,
    CreateLabel,
    CreateTextfield,
    CreateTextedit,
    ShowModal,
    ShowUnmodal,
    CloseForm,
    CenterForm,
    Repaint,
    FreeObject,
    SetCaption,
    GetCaption,
    SetChecked,
    IsChecked,
    SetEnabled,
    SetProgress,
    SetPanelBorders,
    SetFontStyle,
    SetWordWrap,
    SetAlign,
    SetColor,
    SetImage,
    SetPictureFromXML,
    SetListBoxArray,
    GetListBoxCurrentItem,
    SetClickHandler,
    SetDoubleClickHandler,
    MessageBox,
    AskYesNo,
    Print,
    ShowFolderDialog,
    GetTokenNumber,
    GetStringFromXML,
    GetFileSizeFromXML,
    InstallFile,
    WriteRegistryString,
    CreateLink,
    AddToUninstallData,
    SaveUninstallData,
    DirectoryExists,
    ExtractFileDrive,
    ShellExecute,
    GetProgramFilesDir,
    GetStartmenuDir,
    GetDesktopDir,
    GetStartmenuItems,
    IntToStr,
    Chr,
    Replace,
    MD5,
    Rgb,
    GetTickCount,
    Random,
    Sleep,
    SetArraySize,
};

// Kept by hand: one more than the last enum value, 62 + 1.
inline constexpr int kBuiltinCount = 63;

struct BuiltinParameter {
    // A view does not own its characters, so they must outlive the table; string literals do. The
    // same holds for the other names below.
    std::string_view name;
    script::ValueType type;
};

struct BuiltinSignature {
    Builtin id;
    std::string_view name;
    int returnType; // 40, 41, 42 or 52 (VOID)
    // Parameters stand in a vector because their number differs from function to function.
    std::vector<BuiltinParameter> parameters;
};

struct BuiltinConstant {
    std::string_view name;
    int32_t value;
};

// The signatures, indexed by Builtin.
const std::array<BuiltinSignature, kBuiltinCount>& builtinSignatures();
// The size is part of the type, so a new constant means changing the 12 here and in the
// definition.
const std::array<BuiltinConstant, 12>& builtinConstants();
const BuiltinSignature& signatureOf(Builtin id);

} // namespace installer::functions
