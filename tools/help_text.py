"""How to play, in the words every help screen uses: the touch menu's help panel, the menu's
"How to play" page and the hunt's first-hunt briefing (whose controls lines are the first two of
TOUCH for a touch screen and of MOUSE for a mouse and keyboard)."""

TOUCH = ['Walk with the left stick, look with the right.',
         'Tap the scope to aim, the trigger to fire.',
         'Bring down every stag before the clock runs out.',
         'Winning a level opens the next one.']
MOUSE = ['Walk with W A S D, look with the mouse.',
         'Right button or left Shift scopes, left button or left Ctrl fires.']
