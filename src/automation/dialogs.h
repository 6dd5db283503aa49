// The settings dialogs that a host opens through members of the main driver object.
#pragma once

namespace tovex
{

class TTovex;

// The additional parameters dialog, modal over the host's ParentWnd, editing this very object.
int ShowAdditionalParams(TTovex& object);
// The device's tables, read through this object's own table members, over the host's ParentWnd. Disconnects first.
int ShowTablesDlg(TTovex& object);

// The about box, modal over the window that is active on the calling thread.
int AboutBox(TTovex& object);

} // namespace tovex
