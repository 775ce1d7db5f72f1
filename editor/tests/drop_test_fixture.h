// Drops onto editor windows for the tests: the window's drop target is
// called as the system calls it during a drag, with a data object of the
// test's own. A drag started in one view is stood in for by what the
// controller's StartDrag does before the system's drag loop (the model
// names the source controller), since that loop needs a live mouse.
#pragma once

#include "controller_input.h"

#include <afxole.h>

#include <map>
#include <memory>
#include <string>

namespace edit_test {

// Hands the drop target's calls to the window's controller, as the
// windows that host the editor do.
class ForwardingDropTarget : public COleDropTarget
{
public:
    explicit ForwardingDropTarget(KRXEditController* pController) : m_pController(pController) {}
    DROPEFFECT OnDragEnter(CWnd*, COleDataObject* pData, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd*, COleDataObject* pData, DWORD dwKeyState, CPoint point) override;
    void OnDragLeave(CWnd*) override;
    BOOL OnDrop(CWnd*, COleDataObject* pData, DROPEFFECT dropEffect, CPoint point) override;

private:
    KRXEditController* m_pController;
};

class DragDropTest : public InputTest
{
protected:
    static void SetUpTestSuite();
    void TearDown() override;

    // The window's drop target, registered on first use.
    IDropTarget* TargetOf(EditWnd& window);
    // Text offered as a drag from elsewhere offers it.
    IDataObject* Offer(const std::string& text, bool column = false);
    POINTL Screen(EditWnd& window, CPoint client);
    // Enters, moves over the point and drops there; the effect the target
    // answered to the drop.
    DWORD DropAt(EditWnd& window, IDataObject* data, CPoint point, DWORD keys = 0);
    // What StartDrag does before the system's loop: the model names the
    // controller whose selection is dragged, and the data is its copy.
    IDataObject* DragSelectionOf(EditWnd& window);
    // What StartDrag does once the system's loop is over in a window that
    // the test gave the focus: the drag has no source any more, and the
    // window has a solid caret at the caret's position.
    void FinishDrag(EditWnd& window);

    std::map<EditWnd*, std::unique_ptr<ForwardingDropTarget>> targets;
    COleDataSource* source = nullptr;
};

} // namespace edit_test
