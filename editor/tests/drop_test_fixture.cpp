/*
 * Plays both ends of an OLE drag inside the test process. A data source made from plain text or
 * from a window's selection goes through the drop target interface, and the target forwards each
 * call to the window's controller. The fixture holds one source at a time, released when the next
 * is made or the test ends.
 */
#include "drop_test_fixture.h"

namespace edit_test {

DROPEFFECT ForwardingDropTarget::OnDragEnter(CWnd*, COleDataObject* pData, DWORD dwKeyState, CPoint point)
{
    return m_pController->OnDragEnter(pData, dwKeyState, point.x, point.y);
}

DROPEFFECT ForwardingDropTarget::OnDragOver(CWnd*, COleDataObject* pData, DWORD dwKeyState, CPoint point)
{
    return m_pController->OnDragOver(pData, dwKeyState, point.x, point.y);
}

void ForwardingDropTarget::OnDragLeave(CWnd*)
{
    m_pController->OnDragLeave();
}

BOOL ForwardingDropTarget::OnDrop(CWnd*, COleDataObject* pData, DROPEFFECT dropEffect, CPoint point)
{
    return m_pController->OnDrop(pData, dropEffect, point.x, point.y);
}

void DragDropTest::SetUpTestSuite()
{
    InputTest::SetUpTestSuite();
    // Registering a drop target needs OLE started on this thread, so it is started once before the
    // suite's tests.
    ASSERT_TRUE(AfxOleInit());
}

void DragDropTest::TearDown()
{
    // The targets go before the base teardown, because a drop target revokes its registration on
    // destruction and needs its window for that.
    targets.clear();
    if (source)
        source->InternalRelease();
    InputTest::TearDown();
}

IDropTarget* DragDropTest::TargetOf(EditWnd& window)
{
    std::unique_ptr<ForwardingDropTarget>& target = targets[&window];
    if (!target) {
        target = std::make_unique<ForwardingDropTarget>(Controller(window));
        EXPECT_TRUE(target->Register(&window));
    }
    return target->GetDropTarget();
}

IDataObject* DragDropTest::Offer(const std::string& text, bool column)
{
    if (source)
        source->InternalRelease();
    source = new COleDataSource;
    auto block = [&]() {
        // The extra byte holds the terminating null that CF_TEXT requires. Each format gets its
        // own block, since the source takes ownership of the handle it caches.
        HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
        memcpy(::GlobalLock(memory), text.c_str(), text.size() + 1);
        ::GlobalUnlock(memory);
        return memory;
    };
    if (column)
        source->CacheGlobalData(static_cast<CLIPFORMAT>(KRXEditController::s_nColumnSelectFormat), block());
    source->CacheGlobalData(CF_TEXT, block());
    return source->GetDataObject();
}

POINTL DragDropTest::Screen(EditWnd& window, CPoint client)
{
    window.ClientToScreen(&client);
    return POINTL{client.x, client.y};
}

DWORD DragDropTest::DropAt(EditWnd& window, IDataObject* data, CPoint point, DWORD keys)
{
    IDropTarget* target = TargetOf(window);
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    target->DragEnter(data, keys, Screen(window, point), &effect);
    // The target overwrites the allowed effects with its answer, so they are set again before each
    // call.
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    target->DragOver(keys, Screen(window, point), &effect);
    if (effect == DROPEFFECT_NONE) {
        target->DragLeave();
        return effect;
    }
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    target->Drop(data, keys, Screen(window, point), &effect);
    return effect;
}

IDataObject* DragDropTest::DragSelectionOf(EditWnd& window)
{
    if (source)
        source->InternalRelease();
    source = Controller(window)->CopyToDataSource(0);
    model.m_pDragSource = Controller(window);
    return source->GetDataObject();
}

void DragDropTest::FinishDrag(EditWnd& window)
{
    model.m_pDragSource = nullptr;
    KRXEditController* controller = Controller(window);
    controller->CreateCaret(TRUE);
    // Sets the position the controller already reports, so line and column stay the same.
    controller->SetCaretPosition(Caret(window).line, Caret(window).column, FALSE);
}

} // namespace edit_test
