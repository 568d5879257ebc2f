// The application object: starts the program, runs the main dialog, and ends with it.
#pragma once

#include "win_app.h"

class CMorvikApp : public CWinApp {
  public:
    BOOL InitInstance() override;

  protected:
    const MessageMap* GetMessageMap() const override;

  private:
    static const MessageMapEntry kMessageEntries[];
    static const MessageMap kMessageMap;
};
