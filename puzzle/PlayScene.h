#pragma once

// Builds the play scene's content: the board, the controls and the win popup.
void BuildPlayScene();
