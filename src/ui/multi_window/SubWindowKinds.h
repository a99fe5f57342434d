#pragma once

#include "core/multi_window/WindowKey.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <memory>

class QWidget;

namespace velantro {

class GlobalDataStruct;
class VXGlobalEQModel;
class VXModelPreset;
class VXSubWindowPage;
class WindowContext;

// The data a secondary window holds for its page, by kind: the global
// settings record, the global EQ record or the preset.
struct SubWindowData {
    std::shared_ptr<GlobalDataStruct> global;
    std::shared_ptr<VXGlobalEQModel> eq;
    std::shared_ptr<VXModelPreset> preset;
};

// The shell's half of a kind's descriptor (the core's half, with the name,
// title, size, notices and opener data, is WindowKind): one row per kind in
// SubWindowKinds.cpp, tied to the enum by a static_assert.
struct SubWindowKind {
    WindowKey key;
    // Reads the kind's record from `data` (the start data, or the JSON value
    // of a "refreshUI" text) into `into` and the window's context; false,
    // with `error`, when it does not read, changing nothing. Null for a kind
    // without data.
    bool (*take)(const nlohmann::ordered_json& data, WindowContext& window, SubWindowData& into,
                 QString* error);
    // Gives `into` and the context the kind's default record.
    void (*takeDefaults)(WindowContext& window, SubWindowData& into);
    // The page, built from the window's context and data; null: an empty
    // page of its kind.
    VXSubWindowPage* (*makePage)(WindowContext& window, const SubWindowData& data, QWidget* parent);
    // Hands the page the record `take` stored.
    void (*refresh)(VXSubWindowPage& page, const SubWindowData& data);
    const char* what; // "global EQ window", for the console
};
const SubWindowKind& subWindowKind(WindowKey key);

// The page of each kind (see SubWindowKind::makePage).
VXSubWindowPage* createSubWindowPage(WindowKey key, WindowContext& context,
                                     const SubWindowData& data, QWidget* parent);

} // namespace velantro
