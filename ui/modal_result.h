#pragma once

// What a dialog answers when it closes; "&Chiudi" buttons answer abort, the close box cancel.
enum ModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3 };
