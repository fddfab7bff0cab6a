// The lines the game adds when the disk lets it down.
#include "userInterface/localization.hpp"
#include "userInterface/localizationFrame.hpp"

namespace localization {

void sys_save_error_1(const TS& ts, TB& tb) {
    frame::show(ts, tb,
                {"Error: no se ha podido guardar la partida. La partida guardada anterior, si la "
                 "hay, sigue intacta."},
                {"Error: the game could not be saved. The earlier saved game, if any, is left "
                 "untouched."});
}

void sys_save_error_2(const TS& ts, TB& tb) {
    frame::show(ts, tb,
                {"¿Cerrar sin guardar? Se perderá lo que hayas jugado desde la última vez que se "
                 "guardó. (sí / no)"},
                {"Close without saving? Whatever you have played since the game was last saved "
                 "will be lost. (yes / no)"});
}

void sys_save_error_3(const TS& ts, TB& tb) {
    frame::show(ts, tb, {"La partida sigue."}, {"The game goes on."});
}

void sys_load_error_1(const TS& ts, TB& tb, std::string_view keptAs) {
    if (keptAs.empty()) {
        frame::show(ts, tb,
                    {"Error: no se puede leer la partida guardada. La partida sigue como estaba."},
                    {"Error: the saved game cannot be read. The game goes on as it was."});
        return;
    }
    frame::show(ts, tb,
                {"Error: la partida guardada está dañada y no se puede cargar. Se ha apartado "
                 "como {} y la partida sigue como estaba.",
                 frame::values(keptAs)},
                {"Error: the saved game is damaged and cannot be loaded. It has been set aside "
                 "as {} and the game goes on as it was.",
                 frame::values(keptAs)});
}

void sys_continue_error_1(const TS& ts, TB& tb) {
    frame::show(ts, tb,
                {"No hay ninguna partida guardada que continuar: empieza una partida nueva."},
                {"There is no saved game to continue: a new game begins."});
}

}  // namespace localization
