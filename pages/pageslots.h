#pragma once
// What the main window asks of the few pages it talks to directly. A page
// unit implements the slot of its page; Tvm picks it up where it creates
// the pages (Tvm::CreatePages). While no page fills a slot, Tvm does the
// part of the work that is its own and skips the rest.

#include <string>
#include <string_view>

namespace vm {

class SimpleCombo;

// The description page on TabLeir.
class DescriptionSlot {
public:
    virtual ~DescriptionSlot() = default;
    // The product-name list, filled with the drug names at start.
    virtual SimpleCombo *GyList2() = 0;
    // Shows drug drugIdx for a page that sent the user here: the page goes
    // back to "Gyógyszer" when it stands on "Tápszer", GyList2 selects
    // drugIdx, and the description is rendered while the box is hidden.
    virtual void ShowDrugForCaller(int drugIdx) = 0;
    // The same for a product of either name list: the page switches to kind
    // (1 drugs, 0 nutrition products) when it stands on the other one, and
    // GyList2 selects drugIdx's line of it.
    virtual void ShowProductForCaller(int drugIdx, int kind) = 0;
};

// The help page on TabHelp.
class HelpSlot {
public:
    virtual ~HelpSlot() = default;
    // Loads the help text from fileName (a bare name: the current
    // directory). A missing file raises the platform's file-open error.
    virtual void LoadHelp(const std::string &fileName) = 0;
    // Shows the help text rtf, read by the window beforehand.
    virtual void SetHelpText(std::string_view rtf) = 0;
    // The topic list selects item and its click handler shows that topic.
    virtual void ShowTopic(int item) = 0;
};

} // namespace vm
