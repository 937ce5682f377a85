#include "QMALengine/Display.h"
#include "game/Game.h"

int main()
{
    // run() frees the game when the loop ends (Exit or the window's close button).
    Game* game = new Game();
    game->run("Vokra");
    // Allegro ends here, before the exit handlers of the libraries it calls into have run.
    QM::shutDownCore();
    return 0;
}
