object SelectDestinationForm: TSelectDestinationForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  Caption = 'Choose Destination Location'
  ClientHeight = 368
  ClientWidth = 470
  Font.Charset = ANSI_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Arial'
  Font.Style = []
  Position = poScreenCenter
  Scaled = False
  OnCreate = FormCreate
  object LeftPanel: TPanel
    Left = 0
    Top = 0
    Width = 136
    Height = 316
    Align = alLeft
    BevelOuter = bvNone
    object ThemeBitmap: TImage
      Left = 0
      Top = 0
      Width = 136
      Height = 316
      Align = alClient
      Center = True
    end
  end
  object BottomPanel: TPanel
    Left = 0
    Top = 316
    Width = 470
    Height = 52
    Align = alBottom
    BevelOuter = bvNone
    object Bevel1: TBevel
      Left = 8
      Top = 6
      Width = 454
      Height = 2
      Shape = bsTopLine
    end
    object BackBtn: TTranslateBitBtn
      Left = 206
      Top = 17
      Width = 80
      Height = 25
      Caption = '< Previous'
      GLID = 4
      OnClick = BackBtnClick
    end
    object ProceedBtn: TTranslateBitBtn
      Left = 286
      Top = 17
      Width = 80
      Height = 25
      Caption = 'Next >'
      Default = True
      GLID = 5
      OnClick = ProceedBtnClick
    end
    object CancelBtn: TTranslateBitBtn
      Left = 382
      Top = 17
      Width = 80
      Height = 25
      Caption = 'Cancel'
      Cancel = True
      GLID = 6
      OnClick = CancelBtnClick
    end
  end
  object ContentPanel: TPanel
    Left = 136
    Top = 0
    Width = 334
    Height = 316
    Align = alClient
    BevelOuter = bvNone
    object Label1: TTranslateLabel
      Left = 12
      Top = 16
      Width = 310
      Height = 16
      AutoSize = False
      Caption = 'Which directory do you want to install this program into?'
      GLID = 85
    end
    object Label2: TTranslateLabel
      Left = 12
      Top = 44
      Width = 310
      Height = 16
      AutoSize = False
      Caption = 'To install to the directory displayed below, click Next.'
      GLID = 86
    end
    object Label3: TTranslateLabel
      Left = 12
      Top = 68
      Width = 310
      Height = 32
      AutoSize = False
      Caption = 'To install to a different directory, click Browse and select another directory.'
      WordWrap = True
      GLID = 87
    end
    object gbDirectory: TGroupBox
      Left = 12
      Top = 236
      Width = 310
      Height = 64
      Caption = 'Destination Directory'
      object edDestDir: TEdit
        Left = 10
        Top = 26
        Width = 200
        Height = 21
        TabOrder = 0
        OnChange = edDestDirChange
      end
      object BrowseBtn: TTranslateBitBtn
        Left = 220
        Top = 24
        Width = 80
        Height = 25
        Caption = '&Browse'
        TabOrder = 1
        GLID = 26
        OnClick = BrowseBtnClick
      end
    end
  end
end
