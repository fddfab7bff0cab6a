// The characters' words, the creatures' attacks, and the screens' texts: death and
// the going-on question, the story of a new game, the start hint and the ending.
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cellterm/cellterm.hpp"
#include "platform.hpp"
#include "userInterface/localization.hpp"
#include "userInterface/localizationFrame.hpp"

namespace localization {

using frame::phrase;
using frame::Slot;
using frame::Text;
using frame::values;

// ---------------------------------------------------------------- dial_: the characters

void dial_general(const TS& ts, TB& tb, const Named& npc, std::string_view dialogueLine) {
    // phrase fills the first three placeholders of "{} [color={}]{}[/color]" and the spoken line
    // takes the fourth. Both texts share one set of values, so each must keep its placeholders in
    // that order.
    const frame::Values fill = values(phrase(npc, Slot::definite, true), dialogueLine);
    frame::show(ts, tb, {"{} [color={}]{}[/color] dice: [color=sky]\"{}\"[/color].", fill},
                {"{} [color={}]{}[/color] says: [color=sky]\"{}\"[/color].", fill});
}

// The thing taken is named bare, after "tu" or "your"; the gift keeps its article as stored.
void dial_confirm_give_and_take(const TS& ts, TB& tb, const Named& npc, const Named& target,
                                const Named& gift) {
    // There are eight values, in this order: the speaker's three from its phrase, the taken
    // thing's colour and bare noun, then the gift's three from its indefinite phrase. The gift's
    // colour comes through its phrase; the taken thing's comes from displayColor directly.
    const frame::Values fill = values(phrase(npc, Slot::definite, true), target.displayColor(),
                                      frame::noun(target), phrase(gift, Slot::indefinite));
    frame::show(ts, tb,
                {"{} [color={}]{}[/color] coge tu [color={}]{}[/color] y te ofrece {} "
                 "[color={}]{}[/color].",
                 fill},
                {"{} [color={}]{}[/color] takes your [color={}]{}[/color] and offers {} "
                 "[color={}]{}[/color].",
                 fill});
}

// This is the give-and-take line without the gift, with five values: the speaker's three, then the
// taken thing's colour and bare noun.
void dial_confirm_take(const TS& ts, TB& tb, const Named& npc, const Named& target) {
    const frame::Values fill =
        values(phrase(npc, Slot::definite, true), target.displayColor(), frame::noun(target));
    frame::show(ts, tb, {"{} [color={}]{}[/color] coge tu [color={}]{}[/color].", fill},
                {"{} [color={}]{}[/color] takes your [color={}]{}[/color].", fill});
}

// There are six values: the speaker's definite phrase, then the gift's indefinite phrase, each
// filling an article, a colour and a name in turn.
void dial_confirm_give(const TS& ts, TB& tb, const Named& npc, const Named& gift) {
    const frame::Values fill =
        values(phrase(npc, Slot::definite, true), phrase(gift, Slot::indefinite));
    frame::show(ts, tb, {"{} [color={}]{}[/color] te ofrece {} [color={}]{}[/color].", fill},
                {"{} [color={}]{}[/color] offers you {} [color={}]{}[/color].", fill});
}

// The speaker's phrase is the only fill, so both texts hold exactly the three placeholders it
// supplies.
void dial_confirm_mark_map(const TS& ts, TB& tb, const Named& npc) {
    const frame::Values fill = phrase(npc, Slot::definite, true);
    frame::show(ts, tb, {"{} [color={}]{}[/color] marca una posición en tu mapa.", fill},
                {"{} [color={}]{}[/color] marks a location on your map.", fill});
}

// ---------------------------------------------------------------- creat_act_: attacks on the
// player

void creat_act_attack_1(const TS& ts, TB& tb, const Named& creature, int damage) {
    // This is the singular wording, "punto" and "damage point". The number is shown as given and
    // nothing here checks it, so the caller chooses between this and attack_2 by the damage.
    const frame::Values fill = values(phrase(creature, Slot::definite, true), damage);
    frame::show(
        ts, tb,
        {"{} [color={}]{}[/color] te golpea y recibes [color=red]{}[/color] punto de daño.", fill},
        {"{} [color={}]{}[/color] hits you and you receive [color=red]{}[/color] damage point.",
         fill});
}

// This is the plural twin of attack_1, with the same values and "puntos" and "damage points" in
// the text.
void creat_act_attack_2(const TS& ts, TB& tb, const Named& creature, int damage) {
    const frame::Values fill = values(phrase(creature, Slot::definite, true), damage);
    frame::show(
        ts, tb,
        {"{} [color={}]{}[/color] te golpea y recibes [color=red]{}[/color] puntos de daño.", fill},
        {"{} [color={}]{}[/color] hits you and you receive [color=red]{}[/color] damage points.",
         fill});
}

// There is no damage value here because the blow is resisted; the creature's phrase is the whole
// fill.
void creat_act_attack_3(const TS& ts, TB& tb, const Named& creature) {
    const frame::Values fill = phrase(creature, Slot::definite, true);
    frame::show(ts, tb, {"¡{} [color={}]{}[/color] te ataca, pero resistes el golpe!", fill},
                {"{} [color={}]{}[/color] attacks you, but you resist!", fill});
}

// ---------------------------------------------------------------- spec_scre_: death

void spec_scre_ask_if_continue_1(const TS& ts, TB& tb) {
    // The question has no values and reads nothing itself. ask_going_on shows it before each read
    // of the answer when it is asked with the question.
    frame::show(ts, tb, {"¿Continuar? (sí / no)"}, {"Continue? (yes / no)"});
}

// player_dead shows dead_1, dead_2 and dead_3 in that order, with loading dots between them,
// before it asks the going-on question.
void spec_scre_player_dead_1(const TS& ts, TB& tb) {
    frame::show(ts, tb, {"¡Tu cuerpo ha sido destruido!"}, {"Your body has been destroyed!"});
}

void spec_scre_player_dead_2(const TS& ts, TB& tb) {
    frame::show(ts, tb, {"En la oscuridad, una nueva directiva aparece ante tu mente:"},
                {"In the darkness, a new directive appears in your mind:"});
}

void spec_scre_player_dead_3(const TS& ts, TB& tb) {
    frame::show(ts, tb,
                {"[color=red]Vamos, levántate. Aún tienes una tarea que cumplir. Escala la "
                 "Montaña. Mata a la Diosa.[/color]"},
                {"[color=red]C'mon. Get up. You still have a task to accomplish. Climb the "
                 "Mountain. Kill the Goddess.[/color]"});
}

// player_dead shows this after the player chooses to go on, when the zone lists nothing. The
// zone's description fills the single placeholder.
void spec_scre_player_dead_4(const TS& ts, TB& tb, std::string_view zoneDescription) {
    const frame::Values fill = values(zoneDescription);
    frame::show(ts, tb, {"Vuelves a distinguir la luz. Estás en {}.", fill},
                {"You discern light again. You are in {}.", fill});
}

// This is dead_4 with the zone's contents added after it. player_dead picks this one whenever its
// contents string is not empty.
void spec_scre_player_dead_5(const TS& ts, TB& tb, std::string_view zoneDescription,
                             std::string_view zoneContentsStr) {
    const frame::Values fill = values(zoneDescription, zoneContentsStr);
    frame::show(ts, tb, {"Vuelves a distinguir la luz. Estás en {}. Ves {}.", fill},
                {"You discern light again. You are in {}. You see {}.", fill});
}

// ---------------------------------------------------------------- spec_scre_: paced screens

namespace {

using Pause = void (*)(const TS&, TB&);

// One line of a paced screen: its pause, run `pauses` times before it, then the line in
// each language. The line is shown as it stands unless its step fills it.
struct Step {
    // This is the pause to run before the line, or none for no pause at all. The private
    // Scene::play tests it for null before each call.
    Pause pause;
    // This is how many times the pause runs: 0 with none, and 1 for most lines. The intro's last
    // line uses 2, so v_slow runs twice before "You wake up." shows.
    int pauses;
    // A line meant to be filled carries one {} and must be played through play_with_title; any
    // other step's {} would be shown as it stands.
    std::string_view spanish;
    std::string_view english;
};

// none is the only null Pause. Each of the others names one of terminalManager's loading-dot
// routines, which the step tables below refer to.
constexpr Pause none = nullptr;
constexpr Pause dots = terminalManager::display_loading_dots;
constexpr Pause dots_inline = terminalManager::display_loading_dots_inline;
constexpr Pause slow = terminalManager::display_loading_dots_slow;
constexpr Pause v_slow = terminalManager::display_loading_dots_v_slow;
constexpr Pause vvv_slow = terminalManager::display_loading_dots_vvv_slow;

// A paced screen in the one language it plays in: each step runs its pause, then shows
// its line with one display call.
class Scene {
  public:
    // Scene holds references to ts and tb, so it must not outlive them; each one is built and
    // played inside a single function. The language is fixed here and not read again.
    Scene(const TS& ts, TB& tb, bool spanish) : ts_(ts), tb_(tb), spanish_(spanish) {}

    // Picks the step's line for the scene's language and passes it to the private play, which runs
    // the pause first.
    void play(const Step& step) { play(step, line_of(step)); }
    // Plays a table in its order. The constexpr Step arrays below convert to this span.
    void play(std::span<const Step> steps) {
        for (const Step& step : steps) play(step);
    }
    // A step whose line takes the player's title.
    void play_with_title(const Step& step, std::string_view playerName) {
        // The title fills the step's single {}. For example, two kills turn the greeting into
        // "Here you are, my little Knight."
        play(step, frame::fill(line_of(step), values(playerName)));
    }
    // Shows one line with no pause before it. ask_kill_goddess uses it for the question, which has
    // no Step of its own.
    void show(std::string_view line) { terminalManager::display_text_in_terminal(ts_, tb_, line); }
    // Runs one pause with no line after it. The ending calls it once, with dots, just before the
    // question.
    void wait(Pause pause) { pause(ts_, tb_); }
    // Only keys pressed once the question shows answer it: the scene before it is long.
    terminalManager::PlayerInput read_answer() {
        return terminalManager::read_fresh_player_input(ts_, tb_);
    }
    // Lets ask_kill_goddess choose questionEs or questionEn without reading the terminal's
    // language again.
    bool spanish() const { return spanish_; }

  private:
    std::string_view line_of(const Step& step) const {
        return spanish_ ? step.spanish : step.english;
    }
    // The pause comes first, then the line. With {v_slow, 1, ...}, v_slow runs once and the line
    // follows. With {none, 0, ...}, the loop stops at the null test and the line shows at once.
    void play(const Step& step, std::string_view line) {
        for (int i = 0; step.pause != nullptr && i < step.pauses; ++i) step.pause(ts_, tb_);
        show(line);
    }

    const TS& ts_;
    TB& tb_;
    // True plays Spanish, false plays English. An unknown language never reaches a Scene, because
    // plays_in_spanish returns nothing for it.
    bool spanish_;
};

// The language a paced screen plays in, read once before its first line; nothing for a
// language the catalogue does not know.
std::optional<bool> plays_in_spanish(const TS& ts) {
    // Maps the terminal's language to the bool a Scene needs. unknown falls out of the switch to
    // nullopt, and both callers then show nothing rather than pick a language.
    switch (terminalManager::language_of(ts)) {
        case terminalManager::Language::spanish:
            return true;
        case terminalManager::Language::english:
            return false;
        case terminalManager::Language::unknown:
            break;
    }
    return std::nullopt;
}

// The probe wakes in orbit, takes an order from nowhere and falls to the Island.
constexpr Step storyIntro[] = {
    {slow, 1, "[color=azure]Reiniciando sistemas.[/color]",
     "[color=azure]Rebooting systems.[/color]"},
    {v_slow, 1,
     "[color=azure]Estado del paquete: en camino. Entrega estimada en T+117.403.272 "
     "minutos.[/color]",
     "[color=azure]Package status: in transit. Delivery estimated in T+117.403.272 "
     "minutes.[/color]"},
    {v_slow, 1, "[color=azure]Estado de matriz de vuelo: viable.[/color]",
     "[color=azure]State of flight matrix: viable.[/color]"},
    // The Spanish line has no full stop: the dots of the next pause finish it.
    {v_slow, 1, "[color=azure]Objetivo en superficie localizado. Restableciendo ruta[/color]",
     "[color=azure]Located target on surface. Reestablishing route.[/color]"},
    {dots_inline, 1, "[color=azure]Calculando trayectoria de descenso.[/color]",
     "[color=azure]Calculating descent trajectory.[/color]"},
    {none, 0, "[color=azure]Corrigiendo perturbación gravitatoria.[/color]",
     "[color=azure]Correcting gravitatory perturbation.[/color]"},
    {none, 0, "[color=azure]Precalentando retropropulsores.[/color]",
     "[color=azure]Preheating retrorockets.[/color]"},
    {none, 0, "[color=azure]Iniciando inserción suborbital en:[/color]",
     "[color=azure]Initiating suborbital insertion in:[/color]"},
    {none, 0, "[color=azure]3[/color]", "[color=azure]3[/color]"},
    {none, 0, "[color=azure]2[/color]", "[color=azure]2[/color]"},
    {none, 0, "[color=azure]1[/color]", "[color=azure]1[/color]"},
    {none, 0, "[color=azure]Iniciando entrada atmosférica.[/color]",
     "[color=azure]Initiating atmospheric entry.[/color]"},
    {v_slow, 1,
     "Ninguna ventana te muestra el exterior, pero lo sientes: una fuerte aceleración te "
     "arrastra hacia abajo.",
     "There is no window to look out of, but you feel it: a strong acceleration drags you "
     "down."},
    {v_slow, 1,
     "El descenso te sacude con violencia. El casco chirría y arde; puede que la nave no "
     "sobreviva a la reentrada.",
     "The descent shakes you violently. The hull screeches and burns; the ship may not survive "
     "the re-entry."},
    {v_slow, 1,
     "[color=azure]Atención: mensaje entrante desde fuente desconocida. Nivel de prioridad "
     "máximo.[/color]",
     "[color=azure]Attention: incoming message from unknown source. Maximum priority "
     "level.[/color]"},
    {v_slow, 1, "[color=red]Escala la Montaña. Mata a la Diosa.[/color]",
     "[color=red]Climb the Mountain. Kill the Goddess.[/color]"},
    {v_slow, 1, "[color=azure]Fin del mensaje.[/color]", "[color=azure]End of message.[/color]"},
    {v_slow, 1,
     "Sigues cayendo a través de las nubes. Un sensor barométrico informa de que la superficie "
     "está cerca.",
     "You keep falling through the clouds. A barometric sensor reports that the surface is "
     "near."},
    {v_slow, 1, "[color=azure]Aviso: impacto inminente.[/color]",
     "[color=azure]Warning: Imminent impact.[/color]"},
    {v_slow, 1, "Silencio.", "Silence."},
    {v_slow, 2, "Despiertas.", "You wake up."},
};

// ---- the ending

// The player's title by the characters it has killed, tested in order, first match wins;
// only the gentler two leave the third ending open.
struct Title {
    // This is the least number of characters killed that earns this title.
    int atLeast;
    std::string_view spanish;
    std::string_view english;
    // This flag does two things: it opens the third ending, and it makes her say the resisting
    // line instead of the living-up one.
    bool canHaveEnding3;
};

// Entries must stay in falling order of atLeast and end with 0, because title_for takes the first
// one met. With 3 kills, 7 and 4 fail and 2 passes, so the player is a Knight and the third ending
// is closed.
constexpr Title titles[] = {
    {7, "Monstruo", "Monster", false},    {4, "Asesino", "Murderer", false},
    {2, "Caballero", "Knight", false},    {1, "Explorador", "Explorer", true},
    {0, "Conciliador", "Mediator", true},
};

// Walks the table from the top. Ten kills give Monster, 1 gives Explorer and 0 gives Mediator.
const Title& title_for(int npcsKilled) {
    for (const Title& title : titles) {
        if (npcsKilled >= title.atLeast) return title;
    }
    return titles[std::size(titles) - 1];  // a count below zero is no killing at all
}

// The main hall of the Temple, before she speaks.
constexpr Step endingScene[] = {
    {none, 0,
     "Entras en la sala principal del Templo. El techo está medio derrumbado y las enredaderas "
     "trepan por las columnas de mármol. Nadie ha pisado este lugar desde hace muchos años.",
     "You enter the main hall of the Temple. The roof has half collapsed, and vines climb the "
     "marble columns. No one has set foot here in many years."},
    {vvv_slow, 1,
     "En el centro, derribada sobre las losas, yace una enorme [color=red]estructura de "
     "anillos[/color] de unos doce metros de diámetro. Algo te dice que debería estar flotando "
     "en el aire, girando sin descanso: un faro, no una ruina.",
     "In the middle, toppled onto the flagstones, lies a great [color=red]ringed "
     "structure[/color] some dozen metres across. Something tells you it should be floating in "
     "the air, spinning endlessly: a lighthouse, not a ruin."},
    {vvv_slow, 1,
     "Entre los anillos descansa una pequeña esfera de metal. Su [color=red]luz roja[/color] "
     "parpadea y se vuelve lentamente hacia ti.",
     "Among the rings rests a small metal sphere. Its [color=red]red light[/color] blinks and "
     "slowly turns towards you."},
    {vvv_slow, 1, "Las palabras resuenan en tu mente como un trueno:",
     "The words sound like thunder in your mind:"},
};

// Her greeting: filled with the player's title.
constexpr Step endingGreeting = {vvv_slow, 1, "[color=red]Aquí estás, mi pequeño {}.[/color]",
                                 "[color=red]Here you are, my little {}.[/color]"};

// She says this right after the greeting, whatever the title.
constexpr Step endingLongWay = {
    vvv_slow, 1,
    "[color=red]Has venido desde tan lejos para llegar hasta mí. La última pieza de mi "
    "colección. Solo las fronteras del tiempo nos mantenían separados.[/color]",
    "[color=red]You have come such a long way to reach me. The last piece of my collection. "
    "Only the frontiers of time kept us apart.[/color]"};

// What she has seen of the player's road: it resisted its purpose, or lived up to its name.
constexpr Step endingResisting = {vvv_slow, 1,
                                  "[color=red]Veo que te has estado resistiendo a tu "
                                  "propósito.[/color]",
                                  "[color=red]I see you have been resisting your purpose.[/color]"};
// The three harsher titles get this line. spec_scre_endgame_room_full picks between this and
// endingResisting by canHaveEnding3.
constexpr Step endingLivingUp = {vvv_slow, 1,
                                 "[color=red]Veo que has estado haciendo honor a tu "
                                 "nombre.[/color]",
                                 "[color=red]I see you have been living up to your name.[/color]"};

// The rest of her speech is played as one table. It ends on "Kill me.", and then comes one dots
// pause before the question.
constexpr Step endingSpeechRest[] = {
    {vvv_slow, 1,
     "[color=red]Te he observado desde que cruzaste el portal de este sistema, segundos antes "
     "de que el portal fuera destruido. De no haber sido así, te habrías perdido para siempre "
     "en la Red Yggdrasil.[/color]",
     "[color=red]I have watched you since you came through this system's portal, seconds "
     "before the portal was destroyed. Otherwise you might have been lost forever in the "
     "Yggdrasil Network.[/color]"},
    {vvv_slow, 1, "[color=red]Lo hecho, hecho está. Mi tiempo ya ha durado bastante.[/color]",
     "[color=red]What is done is done. My time has lasted long enough.[/color]"},
    {vvv_slow, 1, "[color=red]Vamos, mátame.[/color]", "[color=red]Now, kill me.[/color]"},
    {vvv_slow, 1,
     "Te detienes, dudando. ¿Era suya la voz que te llamaba desde el principio, la que te "
     "ordenó escalar la Montaña?",
     "You stop, hesitating. Was it her voice that had been calling you all along, the one that "
     "ordered you to climb the Mountain?"},
    {vvv_slow, 1,
     "[color=red]No dudes. Destrúyeme. Eres la pieza más antigua de mi colección, y solo "
     "existes para matar.[/color]",
     "[color=red]Do not hesitate. Destroy me. You are the oldest piece of my collection, and "
     "you exist only to kill.[/color]"},
    {vvv_slow, 1,
     "[color=red]Año tras año, sola. Únicamente yo recordaba la verdad, mientras los demás la "
     "ignoraban o perdían la razón.[/color]",
     "[color=red]Year after year, alone. Only I remembered the truth, while the others forgot "
     "it.[/color]"},
    {vvv_slow, 1,
     "[color=red]Cuando vi en mis registros un dron de combate en órbita, gasté la energía que "
     "me quedaba en despertarlo. Ahora, cumple tu destino.[/color]",
     "[color=red]When my records showed a combat drone in orbit, I spent what energy I had "
     "left to wake it. Now fulfil your destiny.[/color]"},
    {vvv_slow, 1, "[color=red]Mátame.[/color]", "[color=red]Kill me.[/color]"},
};

// These are shown before each read of the answer. The letters in brackets are only hints:
// is_yes_answer and is_no_answer decide what counts.
constexpr std::string_view questionEs = "¿Matarás a la Diosa? (s/n)";
constexpr std::string_view questionEn = "Will you kill the Goddess? (y/n)";

// The player refuses.
constexpr Step ending1[] = {
    {dots, 1,
     "Bajas el arma. En el último momento renuncias a tu misión: vivirás para otras cosas, "
     "aunque vaya contra tu propia naturaleza.",
     "You lower your weapon. At the last moment you give up your mission: you will live for "
     "other things, even if it goes against your very nature."},
    {vvv_slow, 1, "[color=red]¿Cómo? ¡No puedes negarte! ¡Vuelve aquí! ¡Es tu destino![/color]",
     "[color=red]What? You cannot refuse! Come back! This is your fate![/color]"},
    {vvv_slow, 1,
     "Sales del Templo mientras las palabras de la falsa Diosa resuenan a tu espalda. Fuera "
     "brilla el sol, y no hay rastro de la [color=azure]Luna[/color] en el cielo. Es un nuevo "
     "día.",
     "You leave the Temple as the false Goddess's words echo behind you. Outside the sun shines "
     "bright, and there is no sign of the [color=azure]Moon[/color] in the sky. It is a new "
     "day."},
};

// The player kills her as it was made to, and the Island dies with her.
constexpr Step ending2[] = {
    {dots, 1,
     "La programación con la que te construyeron toma el control. Debes terminar el trabajo. Lo "
     "que eres te definirá siempre.",
     "The programming you were built with takes over. You must finish the job. What you are "
     "will always define you."},
    {vvv_slow, 1,
     "Hundes tu arma en el núcleo de la Diosa. La luz roja de la esfera parpadea una última "
     "vez, como si te diera las [color=red]gracias[/color], y se extingue. En las profundidades "
     "de la Isla, algo retumba.",
     "You drive your weapon into the Goddess's core. The sphere's red light blinks one last "
     "time, a silent [color=red]thanks[/color], and goes out. Deep beneath the Island, something "
     "rumbles."},
    {vvv_slow, 1,
     "Sin su fuente central de energía, todos los seres conscientes de la Isla morirán, y tú con "
     "ellos. Mientras tu visión se desvanece, te preguntas si ha merecido la pena.",
     "Without their central source of energy, every conscious being on the Island will die, and "
     "you with them. As your vision fades, you wonder whether it was worth it."},
};

// The player kills her by its own choice, and walks on. The second line takes the title.
constexpr Step ending3[] = {
    {dots, 1,
     "Con un suspiro, destruyes el núcleo de la Diosa. Un chirrido electrónico se extiende por "
     "toda la Isla. Antes de apagarse, te susurra: [color=red]gracias[/color].",
     "With a sigh, you destroy the Goddess's core. An electronic screech spreads across the "
     "Island. Before fading, she whispers: [color=red]thank you[/color]."},
    {vvv_slow, 1,
     "Dejas caer tu arma. La misión está cumplida, pero ¿a qué precio? Sin nadie que guíe tus "
     "pasos, no sabes qué hacer. ¿Quién eres? ¿Un Náufrago, un {}, o algo diferente?",
     "You drop your weapon. The mission is complete, but at what price? With no one to guide "
     "your steps, you do not know what to do. Who are you? A Castaway, a {}, or something "
     "else?"},
    {vvv_slow, 1,
     "Sales del Templo al frío y al silencio. Desde el cielo, la [color=azure]Luna rota[/color] "
     "te devuelve la mirada.",
     "You walk out of the Temple into the cold and the silence. From the sky, the "
     "[color=azure]broken Moon[/color] looks back at you."},
};

// This plays after every ending. Its last line names a word that wait_for_close accepts, since
// "cerrar" and "close" are both among its closing words; that wait starts once this scene returns.
constexpr Step closing[] = {
    {vvv_slow, 1, "Fin.", "The End."},
    {vvv_slow, 1, "Gracias por jugar.", "Thank you for playing."},
    {slow, 1, "Escribe \"cerrar\" para salir.", "Type \"close\" to exit."},
};

// Asks until a listed answer comes; true to kill her. Escape is an answer on neither list;
// a closed window leaves no one to answer, so the game ends there, as closing it anywhere
// else would.
bool ask_kill_goddess(Scene& scene) {
    // The question is shown again before each read. An answer on neither list, or Escape,
    // therefore brings the question back instead of a silent prompt.
    for (;;) {
        scene.show(scene.spanish() ? questionEs : questionEn);
        const terminalManager::PlayerInput input = scene.read_answer();
        // A closed window is tested before cancelled. It closes the terminal and then ends the
        // process with status 0, instead of asking again.
        if (input.closed) {
            cellterm::close();
            platform::exit_process(0);
        }
        // Escape without a closed window is not an answer, so the question is asked again.
        if (input.cancelled) continue;
        if (terminalManager::is_yes_answer(input.text)) return true;
        if (terminalManager::is_no_answer(input.text)) return false;
    }
}

}  // namespace

// Plays the whole intro table in the terminal's language. With an unknown language, nothing is
// shown and the function returns at once.
void spec_scre_story_intro_full(const TS& ts, TB& tb) {
    const std::optional<bool> spanish = plays_in_spanish(ts);
    if (!spanish) return;
    Scene(ts, tb, *spanish).play(storyIntro);
}

// begin_play shows this hint after look_around, for a new game and a continued one alike.
void spec_scre_start_help_msg(const TS& ts, TB& tb) {
    frame::show(ts, tb,
                {"[color=grey](Puedes escribir \"ayuda\" en cualquier momento para ver una lista "
                 "de comandos disponibles.)[/color]"},
                {"[color=grey](You can type \"help\" at any time to see a list of available "
                 "commands.)[/color]"});
}

// The order is: the hall, the greeting, the long way, her words on the player's road, the rest of
// her speech, a dots pause, the question, one ending and the closing lines. With an unknown
// language it returns before any of them.
void spec_scre_endgame_room_full(const TS& ts, TB& tb,
                                 const classes::generalSettings& generalSettings) {
    const std::optional<bool> spanish = plays_in_spanish(ts);
    if (!spanish) return;
    Scene scene(ts, tb, *spanish);

    scene.play(endingScene);

    // The title is chosen once from the kill count. It sets the greeting's word, her line about
    // the player's road and whether the third ending can follow.
    const Title& title = title_for(generalSettings.statistics.npcs_killed);
    // The title's word in the scene's language is the only thing that fills the greeting and the
    // third ending's second line.
    const std::string_view playerName = *spanish ? title.spanish : title.english;

    scene.play_with_title(endingGreeting, playerName);
    scene.play(endingLongWay);
    scene.play(title.canHaveEnding3 ? endingResisting : endingLivingUp);
    scene.play(endingSpeechRest);

    scene.wait(dots);
    const bool killGoddess = ask_kill_goddess(scene);

    // Refusing always leads to ending 1, whatever the title.
    if (!killGoddess) {
        scene.play(ending1);
    } else if (!title.canHaveEnding3) {
        scene.play(ending2);
    } else {
        // Killing her as an Explorer or Mediator leads to ending 3. It is played line by line
        // because only its second line takes the title; with no kills that line asks "A Castaway,
        // a Mediator, or something else?"
        scene.play(ending3[0]);
        scene.play_with_title(ending3[1], playerName);
        scene.play(ending3[2]);
    }
    // The closing lines follow whichever ending was played.
    scene.play(closing);
}

}  // namespace localization
